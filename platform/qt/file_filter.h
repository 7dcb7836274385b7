// The program's file-dialog filters ("Drawings (*.QVD)|*.QVD|All files (*.*)|*.*") in Qt's form.
#pragma once

#include <QString>
#include <string>

namespace planorex {

// Pairs of a description and a pattern become "Description (patterns)" entries joined by ";;".
// Patterns separated by ";" are listed with blanks, and each one also in lower and upper case,
// since host file names keep their case.
QString QtFileFilter(const std::string& filter);

}  // namespace planorex
