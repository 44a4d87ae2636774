// Conversions between the program's Windows-1252 text and Qt's Unicode strings.
#pragma once

#include <QString>
#include <string>

#include "base/Cp1252.h"

namespace zob {

inline QString ToQ(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }
inline std::string FromQ(const QString& s) { return Utf8ToCp1252(s.toStdString()); }

}  // namespace zob
