// The tool's messages to the user, each on a line of its own on standard error.
#include <cstdio>

#include "tools/ruvofx/commands.h"

namespace ruvofx {

// Standard output is flushed first, so that where both go to one file they read in order.
void printError(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "error: %s\n", message.c_str());
}

void printWarning(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "warning: %s\n", message.c_str());
}

}  // namespace ruvofx
