#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tools/ruvofx/platform.h"

namespace ruvofx {

std::vector<std::string> startUp(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

bool setEnvironment(const char* name, const char* value) { return setenv(name, value, 1) == 0; }

bool errorsGoToTerminal() { return isatty(STDERR_FILENO) == 1; }

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace ruvofx
