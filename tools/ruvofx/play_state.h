// What the panel shows and the user asks for, shared by the panel and play's frame loop: the
// parameter values, the transport, and the requests the loop carries out once.
#pragma once

#include <string>
#include <vector>

#include "tools/fxhost/plugin_host.h"

namespace ruvofx {

struct PlayState {
  std::vector<fxhost::ParameterInfo> parameters;
  std::vector<float> values;  // what the plugin was last sent, one per parameter
  std::vector<bool> changed;  // set by the panel, sent and cleared by the loop
  std::vector<std::string> displays;  // what the plugin shows for each value, asked after each send

  bool playing = true;
  bool loop = true;  // off: a clip or folder stops at its last frame and play pauses
  bool sizeFollowsWindow = false;  // the plugin renders at the picture's place in the window, not --size
  float speed = 1;  // with the wall clock only; the fixed clock always gives frame k time k/F
  // Requests, carried out by the loop: every press or click counts, so two presses within one
  // frame step two frames or toggle recording twice.
  int stepsAsked = 0, screenshotsAsked = 0, recordTogglesAsked = 0, presetSavesAsked = 0;
  bool loadPreset = false, quit = false;
  std::string presetPath = "preset.json";

  // Shown in the panel.
  int frame = 0;
  double seconds = 0;
  double processMilliseconds = 0;
  double gpuMilliseconds = -1;  // negative: not measured (yet)
  bool pluginTimesPasses = false;
  double framesPerSecond = 0;  // processed frames over about the last second
  bool recording = false;
  double recordingFps = 30;  // the clip's rate; while recording the clock steps 1/F s a frame
  std::string message;  // the last thing done or failed (screenshot written, record failed, ...)
};

}  // namespace ruvofx
