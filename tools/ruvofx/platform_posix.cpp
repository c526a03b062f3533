#include <unistd.h>

#include <cstdlib>

#include "tools/ruvofx/platform.h"

namespace ruvofx {

std::vector<std::string> startUp(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

bool setEnvironment(const char* name, const char* value) { return setenv(name, value, 1) == 0; }

bool errorsGoToTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace ruvofx
