// Program files: loading source and compiled programs into the QVP area, single menu lines, and the
// compiler that writes the scrambled form.
#include "script/program_files.h"

#include <cstring>

#include "core/file_names.h"
#include "core/message_boxes.h"
#include "platform/file_layer.h"
#include "script/functions.h"
#include "script/script_state.h"

namespace planorex {

namespace {

constexpr std::size_t kKeySize = 256;

bool IsWhite(char c) {
    // The cast matters where char is signed: bytes from 128 up would be negative there and count
    // as white space.
    return static_cast<unsigned char>(c) < 33;
}

// The scrambling chain: every byte is combined with the plain byte before it and with a running key
// byte that walks the key table, stepped by its own value, the plain byte and the byte's place in its
// record, so that one changed byte garbles everything after it.
class ScrambleChain {
  public:
    explicit ScrambleChain(const std::array<std::uint8_t, 256>& key)
        : key_(key), previous_(key[0x5A]), running_(key[key[0xA5]] ^ key[0x3C]) {}

    // The mask depends on earlier bytes alone, so the same XOR scrambles and restores. Both sides
    // call Mask for a byte first and then Advance with its plain value.
    std::uint8_t Mask() const { return previous_ ^ running_; }
    void Advance(std::uint8_t plain, int position) {
        previous_ = plain;
        running_ = key_[(running_ + plain + position * 29 + 101) & 0xFF];
    }

  private:
    // A reference, so the key table must outlive the chain.
    const std::array<std::uint8_t, 256>& key_;
    std::uint8_t previous_;
    std::uint8_t running_;
};

// Places in the key table whose bytes mask the four check bytes. Builder and reader share them; a
// change makes existing compiled files unreadable.
constexpr int kCheckMask[4] = {0x11, 0x47, 0x9D, 0xE3};

std::string StoredLine(const QvpArea& area, int n) {
    return std::string(area.Text(n));
}

// Opens a program file: the name resolved against the program directory, the whole file read.
bool ReadProgramFile(ScriptState& state, const std::string& name, std::string& resolved, std::string& bytes) {
    resolved = name;
    TrimName(resolved, false);
    if (resolved.empty()) {
        return false;
    }
    ResolveFileName(state, "", resolved);
    int status = ReadWholeFile(resolved, bytes);
    SetIoStatus(state, status);
    return status == kIoOk;
}

void ShowCorrupt(ScriptState& state) {
    ShowInformationBox(state, "QVP file is corrupt");
}

}  // namespace

std::string NormaliseLine(std::string_view raw) {
    // The cut comes before white space is collapsed, so characters past the 127th are lost even
    // when the result would have had room for them.
    if (raw.size() > kMaxStoredText) {
        raw = raw.substr(0, kMaxStoredText);
    }
    std::string out;
    out.reserve(raw.size());
    bool quoted = false;
    std::size_t i = 0;
    const std::size_t n = raw.size();
    while (i < n) {
        char c = raw[i];
        if (quoted) {
            // A separator character inside quotes becomes a blank, since otherwise it would split
            // the statement in the middle of the text.
            out += c == kStatementSeparator ? ' ' : c;
            if (c == '"') {
                quoted = false;
            }
            ++i;
        } else if (IsWhite(c)) {
            // A run of white space is one blank, and none at all before a `;`.
            std::size_t j = i;
            while (j < n && IsWhite(raw[j])) {
                ++j;
            }
            if (j < n && raw[j] == ';') {
                i = j;
            } else {
                out += ' ';
                i = j;
            }
        } else if (c == ';') {
            // White space and further `;` after a separator are dropped.
            std::size_t j = i + 1;
            // "a ; ; b" comes out as a, one separator, b: the blank before the first `;` was
            // dropped above, and the rest of the run is skipped here.
            while (j < n && (IsWhite(raw[j]) || raw[j] == ';')) {
                ++j;
            }
            out += kStatementSeparator;
            i = j;
        } else {
            out += c;
            if (c == '"') {
                quoted = true;
            }
            ++i;
        }
    }
    // One character at each end is enough outside quotes, because runs are already collapsed and
    // no blank is left beside a separator.
    if (!out.empty() && (IsWhite(out.front()) || out.front() == kStatementSeparator)) {
        out.erase(0, 1);
    }
    if (!out.empty() && (IsWhite(out.back()) || out.back() == kStatementSeparator)) {
        out.pop_back();
    }
    return out;
}

std::vector<std::string> SplitSourceLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::size_t stop = end;
        // The test against start keeps an empty line from looking at the byte before it, which
        // belongs to the previous line.
        if (stop > start && bytes[stop - 1] == '\r') {
            --stop;
        }
        lines.emplace_back(bytes.substr(start, stop - start));
        start = next;
    }
    return lines;
}

std::string RemoveComments(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A `/` counts at the start of a statement, not within one. Everything from there to the
        // end of the line goes, later statements included: a, separator, /note, separator, b
        // leaves just a.
        if (line[i] == '/' && (i == 0 || line[i - 1] == kStatementSeparator)) {
            return std::string(line.substr(0, i == 0 ? 0 : i - 1));
        }
    }
    return std::string(line);
}

std::string BuildCompiledFile(const std::vector<std::string>& lines,
                              const std::array<std::uint8_t, 256>& key) {
    // The sum of all characters, without the length bytes. It must match what the records hold,
    // because the reader counts it down to zero to find the end.
    std::uint32_t check = 0;
    for (const std::string& line : lines) {
        for (char c : line) {
            check += static_cast<unsigned char>(c);
        }
    }
    std::string out;
    out += static_cast<char>(kCompiledFileMark);
    std::size_t identLength = std::strlen(kIdentificationText);
    out += static_cast<char>(identLength);
    out.append(kIdentificationText, identLength);
    out.append(reinterpret_cast<const char*>(key.data()), key.size());
    for (int b = 0; b < 4; ++b) {
        std::uint8_t byte = static_cast<std::uint8_t>(check >> (24 - 8 * b));
        out += static_cast<char>(byte ^ key[kCheckMask[b]]);
    }
    ScrambleChain chain(key);
    for (const std::string& line : lines) {
        std::size_t length = line.size() < kMaxStoredText ? line.size() : kMaxStoredText;
        // Position 0 is the length byte and the characters follow from 1. The position also feeds
        // the chain, so the reader has to number the bytes in the same way.
        for (std::size_t p = 0; p <= length; ++p) {
            std::uint8_t plain =
                p == 0 ? static_cast<std::uint8_t>(length) : static_cast<std::uint8_t>(line[p - 1]);
            out += static_cast<char>(plain ^ chain.Mask());
            chain.Advance(plain, static_cast<int>(p));
        }
    }
    return out;
}

bool ReadCompiledFile(std::string_view bytes, std::vector<std::string>& lines) {
    lines.clear();
    if (bytes.size() < 2 || static_cast<std::uint8_t>(bytes[0]) != kCompiledFileMark) {
        return false;
    }
    // The identification text is skipped by its length byte and not compared.
    std::size_t pos = 2 + static_cast<std::uint8_t>(bytes[1]);
    if (bytes.size() < pos + kKeySize + 4) {
        return false;
    }
    std::array<std::uint8_t, 256> key{};
    std::memcpy(key.data(), bytes.data() + pos, kKeySize);
    pos += kKeySize;
    // Signed and wider than the stored word, so that damaged records can take it below zero and
    // end the loop instead of wrapping round.
    std::int64_t check = 0;
    for (int b = 0; b < 4; ++b) {
        std::uint8_t byte = static_cast<std::uint8_t>(bytes[pos + b]) ^ key[kCheckMask[b]];
        check = (check << 8) | byte;
    }
    pos += 4;
    ScrambleChain chain(key);
    // The file holds no line count; reading stops when the characters have used up the check. For
    // the lines AB and an empty one the check is 65 + 66 = 131, which reaches zero after AB, so
    // the empty last line is not read back.
    while (check > 0 && pos < bytes.size()) {
        std::uint8_t lengthByte = static_cast<std::uint8_t>(bytes[pos]) ^ chain.Mask();
        // The chain takes the whole length byte, though the length itself is in the low seven
        // bits.
        chain.Advance(lengthByte, 0);
        ++pos;
        std::size_t length = lengthByte & 0x7F;
        if (bytes.size() - pos < length) {
            break;  // a record cut short: the check cannot come out
        }
        std::string line(length, '\0');
        for (std::size_t p = 0; p < length; ++p) {
            std::uint8_t plain = static_cast<std::uint8_t>(bytes[pos + p]) ^ chain.Mask();
            chain.Advance(plain, static_cast<int>(p + 1));
            line[p] = static_cast<char>(plain);
            check -= plain;
        }
        pos += length;
        lines.push_back(std::move(line));
    }
    return check == 0;
}

bool LoadProgram(ScriptState& state, const std::string& name, int startLine) {
    Interpreter& ip = state.interpreter;
    std::string resolved;
    std::string bytes;
    if (!ReadProgramFile(state, name, resolved, bytes)) {
        return false;
    }
    int target = startLine;
    // No line stored yet: an empty file leaves no count of an earlier program behind, which the
    // compiler would otherwise write out.
    ip.loadedLineCount = startLine > 1 ? startLine - 1 : 0;
    if (!bytes.empty() && static_cast<std::uint8_t>(bytes[0]) == kCompiledFileMark) {
        std::vector<std::string> lines;
        bool intact = ReadCompiledFile(bytes, lines);
        for (const std::string& line : lines) {
            if (target >= 1 && target <= kQvpLastLine) {
                ip.area.Set(target, line, true);
                ip.loadedLineCount = target;
            }
            ++target;
        }
        if (!intact) {
            ShowCorrupt(state);
            return false;
        }
    } else {
        for (const std::string& line : SplitSourceLines(bytes)) {
            if (target >= kQvpLineCount) {
                break;
            }
            if (target >= 1) {
                ip.area.Set(target, NormaliseLine(line));
            }
            ip.loadedLineCount = target;
            ++target;
        }
    }
    ip.programName = resolved.substr(0, kMaxStoredText);
    return true;
}

bool LoadLine(ScriptState& state, const std::string& name, int n) {
    Interpreter& ip = state.interpreter;
    std::string resolved;
    std::string bytes;
    if (n < 1 || !ReadProgramFile(state, name, resolved, bytes)) {
        return false;
    }
    if (!bytes.empty() && static_cast<std::uint8_t>(bytes[0]) == kCompiledFileMark) {
        return false;
    }
    std::vector<std::string> lines = SplitSourceLines(bytes);
    if (static_cast<int>(lines.size()) < n) {
        return false;
    }
    std::string text = NormaliseLine(lines[n - 1]);
    ip.area.Set(1, text);
    if (text.empty() || text.front() == '/') {
        return false;
    }
    ip.programName = resolved.substr(0, kMaxStoredText);
    if (state.input.level == 0) {
        state.input.repeatCode = kRepeatMenuLine;
        state.input.repeatText = text;
    }
    return true;
}

bool CompileProgram(ScriptState& state, const std::string& name, int& lineCount) {
    Interpreter& ip = state.interpreter;
    lineCount = 0;
    if (!LoadProgram(state, name, 1)) {
        return false;
    }
    lineCount = ip.loadedLineCount;
    std::vector<std::string> lines;
    std::uint32_t sum = 0;
    for (int n = 1; n <= lineCount; ++n) {
        std::string line = RemoveComments(ip.area.Text(n));
        if (line.size() != ip.area.Text(n).size()) {
            ip.area.Set(n, line, ip.area.Compiled(n));
        }
        for (char c : line) {
            sum += static_cast<unsigned char>(c);
        }
        lines.push_back(StoredLine(ip.area, n));
    }
    if (sum == 0) {
        return true;  // nothing to hide: the source stays as it is
    }
    std::array<std::uint8_t, 256> key{};
    for (std::uint8_t& k : key) {
        k = static_cast<std::uint8_t>(ip.random() & 0xFF);
    }
    std::string resolved = name;
    TrimName(resolved, false);
    ResolveFileName(state, "", resolved);
    int status = WriteWholeFile(resolved, BuildCompiledFile(lines, key));
    SetIoStatus(state, status);
    return status == kIoOk;
}

}  // namespace planorex
