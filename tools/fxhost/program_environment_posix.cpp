/*
 * Copies argv as it stands, lets setenv overwrite, and asks Linux's /proc for the executable's
 * path.
 */
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "tools/fxhost/program_environment.h"

namespace fxhost {

std::vector<std::string> startUp(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

bool setEnvironment(const char* name, const char* value) { return setenv(name, value, 1) == 0; }

std::string executablePath(const std::string& argv0) {
  char path[PATH_MAX];
  // readlink writes no terminator, so the returned length bounds the string.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return argv0;
  return std::string(path, static_cast<size_t>(length));
}

}  // namespace fxhost
