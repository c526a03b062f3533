// ffmpeg's and ffprobe's error lines as a user should read them: they name files as they were
// given ("file:" prefixed, or the hidden temporary a clip is written under), where the user
// knows only their own file.
#pragma once

#include <string>

namespace ruvofx {

// `text` with every "file:GIVEN" and GIVEN turned into `user`, and a name that then follows a
// colon twice in a row ("ffmpeg failed: NAME: why") said once, as the caller's message names it.
std::string inUserTerms(std::string text, const std::string& given, const std::string& user);

}  // namespace ruvofx
