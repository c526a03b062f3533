// What ruvofx's commands say they wrote.
#include <cstdio>
#include <filesystem>

#include "tools/ruvofx/commands.h"

namespace ruvofx {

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
