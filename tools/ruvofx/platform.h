// The few things the tool needs from the operating system beyond standard C++.
#pragma once

#include <string>
#include <vector>

namespace ruvofx {

// The command line as UTF-8 strings, and stdout/stderr set up for UTF-8 text with plain "\n"
// line ends, so output is byte-identical on every platform.
std::vector<std::string> startUp(int argc, char** argv);

bool setEnvironment(const char* name, const char* value);

// True when standard error goes to a terminal (a person watching), not a file or pipe.
bool errorsGoToTerminal();

}  // namespace ruvofx
