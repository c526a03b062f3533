/*
 * Converts between UTF-8 and UTF-16 with two Windows calls each way, one to measure and one to
 * write.
 */
#include "tools/fxhost/utf16_windows.h"

#include <windows.h>

namespace fxhost {

std::wstring widenUtf8(const std::string& utf8) {
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], length);
  // The length -1 makes the terminator count, so "abc" measures 4 and is cut to 3.
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}

std::string narrowUtf16(const wchar_t* wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], length, nullptr, nullptr);
  utf8.resize(static_cast<size_t>(length - 1));
  return utf8;
}

}  // namespace fxhost
