// Windows' wide-character APIs take and give UTF-16; the host and its tools keep text as UTF-8.
#pragma once

#include <string>

namespace fxhost {

// The UTF-16 form of a UTF-8 string; empty when it is not valid UTF-8.
std::wstring widenUtf8(const std::string& utf8);
// The UTF-8 form of a terminated UTF-16 string; empty when it cannot be converted.
std::string narrowUtf16(const wchar_t* wide);

}  // namespace fxhost
