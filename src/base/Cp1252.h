// Windows-1252, the single-byte code page of every text the program stores, and UTF-8.
#pragma once

#include <string>

namespace zob {

std::string Cp1252ToUtf8(const std::string& in);
// Characters that Windows-1252 cannot hold become "?".
std::string Utf8ToCp1252(const std::string& in);

}  // namespace zob
