// ruvofx play where this build has no window libraries (GLFW and Dear ImGui), as on Windows.
#include "tools/ruvofx/commands.h"

namespace ruvofx {

int runPlay(const std::vector<std::string>&) {
  printError("play is not part of this build: it needs GLFW and Dear ImGui (Debian: libglfw3-dev, libimgui-dev); "
             "ruvofx render writes the frames to files");
  return kExitDisplay;
}

}  // namespace ruvofx
