// The text of an MTEXT entity as plain paragraphs: its formatting codes removed and its special
// characters decoded (code page 1250).
#pragma once

#include <string>
#include <vector>

namespace planorex {

// Splits at "\P" (and "\X", "\N", "^J"), removes the formatting codes ("{\fArial|b0;...}", "\H2x;",
// "\L", braces, ...), turns "\~" into a blank, "\\", "\{" and "\}" into their character, a stacked
// fraction "\S1/2;" into "1/2", "%%d" into a degree sign, "%%p" into a plus-minus sign, "%%c" into
// the diameter prefix "o" and "%%%" into "%". "\U+XXXX" escapes were decoded when the group was read.
std::vector<std::string> MtextParagraphs(const std::string& text);

// The same codes of a plain TEXT ("%%d", "%%p", "%%c", "%%%"; "%%u" and "%%o" removed).
std::string DecodePercentCodes(const std::string& text);

}  // namespace planorex
