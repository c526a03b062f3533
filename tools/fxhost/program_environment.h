// What a tool needs from the operating system before it loads a plugin: its command line as UTF-8
// words, output that reads the same on every platform, and environment variables the plugin reads.
#pragma once

#include <string>
#include <vector>

namespace fxhost {

// The command line as UTF-8 strings, and stdout/stderr set up for UTF-8 text with plain "\n"
// line ends, so output is byte-identical on every platform.
std::vector<std::string> startUp(int argc, char** argv);

bool setEnvironment(const char* name, const char* value);

// This executable's own path (argv0 when the system cannot tell), to run it again as a child.
std::string executablePath(const std::string& argv0);

}  // namespace fxhost
