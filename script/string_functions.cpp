// The string functions of the assignment form S$ = name args (arguments from word 3).
#include <string>

#include "core/file_names.h"
#include "platform/file_layer.h"
#include "script/functions.h"
#include "script/script_state.h"

namespace planorex {

namespace {

// Cuts the text in place and leaves one within the limit alone. Functions that may overshoot call
// it on the finished text, while Chr and Hex stop adding in time instead.
void Limit(std::string& text) {
    if (text.size() > kMaxIntermediateText) {
        text.resize(kMaxIntermediateText);
    }
}

// Copy(s, p, n): a start below 1 counts from 1.
std::string CopyOf(const std::string& s, std::int32_t p, std::int32_t n) {
    if (p < 1) {
        p = 1;
    }
    // The start is tested against the length because substr throws when it begins past the end. A
    // count that runs over is harmless: from "abcde", p = 4 and n = 10 give "de".
    if (n <= 0 || p > static_cast<std::int32_t>(s.size())) {
        return std::string();
    }
    return s.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n));
}

// Delete(s, p, n): nothing happens for a start outside 1..length.
void DeleteFrom(std::string& s, std::int32_t p, std::int32_t n) {
    // A start of 0 would turn into a huge unsigned offset below, and erase throws past the end. A
    // count that is too long just removes the tail: "abcdef" with p = 5, n = 10 leaves "abcd".
    if (p < 1 || p > static_cast<std::int32_t>(s.size()) || n <= 0) {
        return;
    }
    s.erase(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n));
}

// Insert(sub, s, p): a start below 1 inserts at the front, one beyond the end appends.
void InsertInto(std::string& s, const std::string& sub, std::int32_t p) {
    if (p < 1) {
        p = 1;
    }
    // The offset stops at the length, since insert throws beyond it: for "abc" and p = 10 it is 3,
    // which appends.
    std::size_t at = static_cast<std::size_t>(p - 1) < s.size() ? static_cast<std::size_t>(p - 1) : s.size();
    s.insert(at, sub);
}

std::string Chr(ScriptState&, Words& w) {
    std::string out;
    for (int i = 3; i <= w.Count() && out.size() < kMaxIntermediateText; ++i) {
        out += static_cast<char>(w.Integer(i) & 0xFF);
    }
    return out;
}

std::string Bin(ScriptState&, Words& w) {
    std::int32_t type = w.Integer(3);
    std::string out;
    for (int i = 4; i <= w.Count(); ++i) {
        if (!AppendBinaryNumber(type, w.Number(i), out)) {
            break;
        }
    }
    Limit(out);
    return out;
}

std::string Hex(ScriptState&, Words& w) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text = w.TextFrom(3);
    std::string out;
    for (unsigned char c : text) {
        if (out.size() + 2 > kMaxIntermediateText) {
            break;
        }
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string Scopy(ScriptState&, Words& w) {
    return CopyOf(w.TextFrom(5), w.Integer(3), w.Integer(4));
}

std::string Sdelete(ScriptState&, Words& w) {
    std::string text = w.TextFrom(5);
    DeleteFrom(text, w.Integer(3), w.Integer(4));
    return text;
}

std::string Sinsert(ScriptState&, Words& w) {
    std::string text = w.TextFrom(5);
    InsertInto(text, w.Text(4), w.Integer(3));
    Limit(text);
    return text;
}

std::string Schange(ScriptState&, Words& w) {
    std::string text = w.TextFrom(5);
    std::string sub = w.Text(4);
    DeleteFrom(text, w.Integer(3), static_cast<std::int32_t>(sub.size()));
    InsertInto(text, sub, w.Integer(3));
    Limit(text);
    return text;
}

std::string Norm(ScriptState& state, Words& w) {
    if (w.Word(3) == "name") {
        std::string name = w.TextFrom(5);
        ResolveFileName(state, w.Text(4), name);
        return name;
    }
    std::string text = w.TextFrom(3);
    TrimName(text, state.values.switches[kNormUpperCase] != 0);
    return text;
}

// name file attr size date mask...: a new search with at least eight words, else the next match.
std::string NameFile(ScriptState& state, Words& w) {
    DirectorySearch& search = state.scriptFiles.search;
    if (w.Count() >= 7) {
        std::string mask = w.TextFrom(7);
        ResolveFileName(state, "", mask);
        StartDirectorySearch(search, mask, w.Integer(4));
    }
    FoundFile found;
    if (!NextFoundFile(search, found)) {
        return std::string();
    }
    w.SetNumber(4, found.attributes);
    w.SetNumber(5, static_cast<double>(found.size));
    w.SetNumber(6, found.date);
    return found.name;
}

std::string Name(ScriptState& state, Words& w) {
    const std::string& what = w.Word(3);
    if (what == "qvp") {
        return state.interpreter.programName;
    }
    if (what == "pc") {
        return state.host != nullptr ? state.host->ComputerName() : std::string();
    }
    if (what == "user") {
        return state.host != nullptr ? state.host->UserName() : std::string();
    }
    if (what == "file") {
        return NameFile(state, w);
    }
    return CurrentDrawingFileName(state);
}

std::string Ver(ScriptState&, Words&) {
    return kIdentificationText;
}

std::string Param(ScriptState& state, Words& w) {
    std::int32_t n = w.Integer(3);
    if (n < 0 || n >= static_cast<std::int32_t>(state.parameters.size())) {
        return std::string();
    }
    std::string text = state.parameters[static_cast<std::size_t>(n)];
    Limit(text);
    return text;
}

// The host has one current directory for every drive.
std::string Cd(ScriptState&, Words&) {
    return CurrentDirectory();
}

}  // namespace

std::string CurrentDrawingFileName(ScriptState& state) {
    return state.store.currentFileName;
}

void RegisterStringFunctions(CommandTable& table) {
    RegisterStringFunction(table, "chr", Chr);
    RegisterStringFunction(table, "bin", Bin);
    RegisterStringFunction(table, "hex", Hex);
    RegisterStringFunction(table, "scopy", Scopy);
    RegisterStringFunction(table, "sdelete", Sdelete);
    RegisterStringFunction(table, "sinsert", Sinsert);
    RegisterStringFunction(table, "schange", Schange);
    RegisterStringFunction(table, "norm", Norm);
    RegisterStringFunction(table, "name", Name);
    RegisterStringFunction(table, "ver", Ver);
    RegisterStringFunction(table, "param", Param);
    RegisterStringFunction(table, "cd", Cd);
}

}  // namespace planorex
