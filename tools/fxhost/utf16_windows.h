// Windows' wide-character file APIs take UTF-16; the host and its tools keep paths as UTF-8.
#pragma once

#include <string>

namespace fxhost {

// The UTF-16 form of a UTF-8 string; empty when it is not valid UTF-8.
std::wstring widenUtf8(const std::string& utf8);

}  // namespace fxhost
