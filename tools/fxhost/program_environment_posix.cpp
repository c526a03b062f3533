#include <cstdlib>

#include "tools/fxhost/program_environment.h"

namespace fxhost {

std::vector<std::string> startUp(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

bool setEnvironment(const char* name, const char* value) { return setenv(name, value, 1) == 0; }

}  // namespace fxhost
