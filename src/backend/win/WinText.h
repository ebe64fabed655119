#pragma once
// UTF-8 (the game's text everywhere) to and from Windows' UTF-16, for the
// wide-character file APIs, so that folders with any user name work.
#ifdef _WIN32
#include <string>

namespace kelbo::win {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// Windows' own text for an error code (GetLastError), in UTF-8.
std::string ErrorText(unsigned long code);

}  // namespace kelbo::win
#endif
