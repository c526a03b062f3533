// What a render will do, settled from the command line before the plugin is loaded: where the
// frames go, where they come from, how many at what rate and size, and what they are laid over.
#pragma once

#include <string>

#include "tools/ruvofx/background.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/frame_source.h"
#include "tools/ruvofx/video_output.h"

namespace ruvofx {

enum class OutputKind { kPngFile, kPngDirectory, kVideo };

struct RenderPlan {
  OutputKind kind = OutputKind::kPngDirectory;
  VideoFormat format = VideoFormat::kMp4;
  FrameSource source;
  int frames = 1;
  double fps = 30;
  Size size;
  Background background;
  bool backgroundByFirstFrame = false;  // no --over for a clip without alpha: see defaultBackground
};

// Checks everything that can be checked before the plugin is loaded, so a bad command line or
// input costs no plugin start and leaves no output behind, and creates the output's folder.
// Returns an exit status: kExitOk when the render can go ahead, else with `error` set.
int planRender(const RenderOptions& options, RenderPlan* plan, std::string* error);

// The file frame k is written to, for PNG output.
std::string framePath(const RenderOptions& options, const RenderPlan& plan, int k);

}  // namespace ruvofx
