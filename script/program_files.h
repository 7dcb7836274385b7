// Program files: source text normalised into QVP lines, single lines of menu files, and the compiled
// form (a key table, a check word and scrambled line records).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace planorex {

struct ScriptState;

constexpr std::uint8_t kCompiledFileMark = 0x1A;

// One source line as the loader stores it: at most 127 characters are read, white space collapsed,
// `;` turned into the statement separator, empty statements and the outer white space removed;
// quoted text stays as written.
std::string NormaliseLine(std::string_view raw);

// The lines of a text file: ended by CR LF or LF; a last line without an ending counts.
std::vector<std::string> SplitSourceLines(std::string_view bytes);

// Cuts every statement that starts with `/` off a stored line, with the separator before it.
std::string RemoveComments(std::string_view line);

// The compiled file of the given lines (each at most 127 characters) under a key table.
std::string BuildCompiledFile(const std::vector<std::string>& lines,
                              const std::array<std::uint8_t, 256>& key);
// Reads the line records of a compiled file into `lines` (those read before a fault stay there);
// false when the check word does not come out exactly.
bool ReadCompiledFile(std::string_view bytes, std::vector<std::string>& lines);

// Loads a program (source or compiled) into the QVP area from startLine on; false when the file
// cannot be read or is a corrupt compiled file.
bool LoadProgram(ScriptState& state, const std::string& name, int startLine);
// Loads line n of a menu file into line 1; true when it exists, is not empty and is no comment.
bool LoadLine(ScriptState& state, const std::string& name, int n);
// Loads the program at line 1 and writes its compiled form under the same name. `lineCount`
// receives the number of lines. False when it cannot be loaded or written.
bool CompileProgram(ScriptState& state, const std::string& name, int& lineCount);

}  // namespace planorex
