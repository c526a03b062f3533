// The tool's messages to the user, each on a line of its own on standard error.
#include <cstdio>
#include <filesystem>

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

void printWritten(const std::string& what, int count, const char* unit, int width, int height, double seconds) {
  std::printf("wrote %s: %d %s%s of %dx%d in %.1f s\n", what.c_str(), count, unit, count == 1 ? "" : "s", width,
              height, seconds);
}

std::string frameRange(const std::string& dir, int frames) {
  char last[32];
  std::snprintf(last, sizeof last, "frame_%04d.png", frames - 1);
  // The folder's own separator, so a Windows path reads as one.
  const std::string first = (std::filesystem::u8path(dir) / "frame_0000.png").u8string();
  return frames == 1 ? first : first + " to " + last;
}

}  // namespace ruvofx
