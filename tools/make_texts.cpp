// Writes the texts files QV.QVT (code page 1250, CR LF) from their UTF-8 sources in tools/texts/.
// Without arguments it writes data/QV.QVT from en.txt and data/cs/QV.QVT from cs.txt; with two
// arguments it writes the file named second from the source named first.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage1250.h"

namespace {

// Turns a source of "key text" lines into a bare list of texts. The keys only prove that the
// source is complete and in order; they are not written, so a text is known in the target by its
// position alone. Write lets Convert check the whole source before it opens the target, so a
// rejected source leaves an existing target as it was. Conversion stops at the first fault, which
// is reported with its line number.
constexpr int kMessageCount = 173;
constexpr int kButtonHintCount = 80;

// The keys in file order: messages, the 13 control hints, the right panel's 80 buttons.
std::vector<std::string> ExpectedKeys() {
    // The list has 173 + 13 + 80 = 266 keys, and its order fixes the line order of the target.
    std::vector<std::string> keys;
    for (int n = 0; n < kMessageCount; ++n) {
        keys.push_back("M" + std::to_string(n));
    }
    for (const char* control : {"Edit1", "Label1", "Label2", "Label3", "Panel1", "Label4", "Image1", "Label5",
                                "Image2", "Label6", "Image3", "Image4", "Label7"}) {
        keys.push_back(control);
    }
    for (int k = 1; k <= kButtonHintCount; ++k) {
        keys.push_back("SpeedButton" + std::to_string(k));
    }
    return keys;
}

// Returns false in every case, so that Convert can report and leave in one statement.
bool Fail(const std::string& source, int line, const std::string& why) {
    std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), line, why.c_str());
    return false;
}

// The text as the program will hold it: without the enclosing double quotes.
std::string StoredText(const std::string& line) {
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
        return line.substr(1, line.size() - 2);
    }
    return line;
}

bool Convert(const std::string& source, std::string& out) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
        return false;
    }
    const std::vector<std::string> keys = ExpectedKeys();
    std::size_t next = 0;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Binary reading keeps the CR of a CR LF line end, which would otherwise become part of
        // the text.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::size_t blank = line.find(' ');
        std::string key = line.substr(0, blank);
        // Must come before keys[next] is read, which would lie past the end for a surplus line.
        if (next >= keys.size()) {
            return Fail(source, lineNumber, "more texts than the file holds: " + key);
        }
        if (key != keys[next]) {
            return Fail(source, lineNumber, "expected " + keys[next] + ", found " + key);
        }
        std::string text = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        std::string stored = StoredText(text);
        if (stored.empty()) {
            return Fail(source, lineNumber, key + " is empty");
        }
        // Equality means that no enclosing quotes were taken off. The text cannot be empty here,
        // so front and back are valid.
        if (stored == text && (text.front() == ' ' || text.back() == ' ')) {
            return Fail(source, lineNumber, key + " has blanks at an end; put it between double quotes");
        }
        // The text is encoded with its quotes, which therefore reach the target.
        std::string encoded = planorex::Utf8ToCp1250(text);
        // A character that code page 1250 lacks does not survive the way there and back.
        if (planorex::Cp1250ToUtf8(encoded) != text) {
            return Fail(source, lineNumber, key + " has a character outside code page 1250");
        }
        // Without the cast, letters above 127 would be negative where char is signed and be
        // refused as control characters.
        for (char c : encoded) {
            if (static_cast<unsigned char>(c) < 32) {
                return Fail(source, lineNumber, key + " holds a control character");
            }
        }
        // The code page has one byte per character, so the byte count is the length, enclosing
        // quotes included.
        if (encoded.size() > 255) {
            return Fail(source, lineNumber, key + " is longer than 255 characters");
        }
        out += encoded;
        out += "\r\n";
        ++next;
    }
    if (next != keys.size()) {
        return Fail(source, lineNumber, "missing texts from " + keys[next] + " on");
    }
    return true;
}

bool Write(const std::string& source, const std::string& target) {
    std::string bytes;
    if (!Convert(source, bytes)) {
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close, so that a failed open, write or final flush is noticed alike.
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", target.c_str());
        return false;
    }
    std::printf("%s: %zu bytes\n", target.c_str(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        return Write(argv[1], argv[2]) ? 0 : 1;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: make_texts [SOURCE.txt TARGET.QVT]\n");
        return 2;
    }
    const std::string data = PLANOREX_DATA_DIR;
    const std::string sources = data + "/../tools/texts/";
    bool ok = Write(sources + "en.txt", data + "/QV.QVT");
    // Write stands left of && so that the second file is attempted even when the first failed.
    ok = Write(sources + "cs.txt", data + "/cs/QV.QVT") && ok;
    return ok ? 0 : 1;
}
