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

// True when both paths exist and are one file or folder by the file system's identity (device and
// file number), which also catches hard links and paths that differ in spelling only.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace ruvofx
