#include "tools/fxhost/messages.h"

#include <cstdio>

namespace fxhost {

// Standard output is flushed first, so that where both go to one file they read in order.
void printError(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "error: %s\n", message.c_str());
}

void printWarning(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "warning: %s\n", message.c_str());
}

}  // namespace fxhost
