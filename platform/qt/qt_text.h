// Code page 1250 bytes to and from QString, the one place where stored texts meet the toolkit.
#pragma once

#include <QString>
#include <string>

namespace planorex {

QString ToQString(const std::string& cp1250);
std::string FromQString(const QString& text);

}  // namespace planorex
