/*
 * Writes the message plus a newline to both channels, flushing so a later crash cannot lose it.
 */
#include "gl_kit/diagnostics.h"

#include <cstdio>

namespace gl_kit {

void Report(const std::string& message) {
  const std::string line = message + "\n";
  WriteDebuggerOutput(line.c_str());
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace gl_kit
