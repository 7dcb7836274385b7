// Texts of a DXF file to code page 1250.
#pragma once

#include <string>

namespace planorex {

// UTF-8 to code page 1250; a character the code page lacks becomes its escape "\\U+XXXX" (so that
// names made of such characters stay apart), an invalid byte "?".
std::string Utf8ToCp1250Escaped(const std::string& text);

// A value in the drawing's own encoding to code page 1250: UTF-8 from version AC1021 on, and in
// every version the escapes "\\U+XXXX" of characters outside the file's code page. An escaped
// character that code page 1250 lacks keeps its escape.
void DecodeText(std::string& value, bool utf8);

}  // namespace planorex
