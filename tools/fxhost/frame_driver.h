// One frame of a started plugin instance, as a host drives it: the host's time (to a plugin that
// takes it) and beat, then the process call with the frame's input into the host's framebuffer.
// The calls go through the PluginHost, so while it checks calls each one is held against the GL
// state contract and what broke is in its errors().
#pragma once

#include <string>

#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/image.h"
#include "tools/fxhost/plugin_host.h"

namespace fxhost {

// The beat hosts send with every frame: 120 beats a minute, four to the bar.
constexpr float kHostBpm = 120;

// The bar phase at `seconds`: the fractional count of bars so far.
float barPhase(double seconds);

class FrameDriver {
 public:
  // Asks the plugin once what it is and whether it takes the host's time: hosts send the time
  // only to plugins that ask for it.
  explicit FrameDriver(PluginHost& host);

  // An effect is handed an input; a source plugin has none.
  bool takesInput() const { return takesInput_; }

  // Frame k at `seconds`, drawn into `output` at its size. False, with `error` set, when the
  // plugin refuses the time or fails the frame. Beat information is optional for a plugin, so its
  // answer is not held against it.
  bool runFrame(int k, double seconds, const InputTexture& input, const OutputTarget& output, std::string* error);

 private:
  PluginHost& host_;
  bool takesInput_ = true;
  bool takesTime_ = false;
};

// Uploads the frame's input picture (straight alpha, top-down) as hosts hand it over: premultiplied.
void uploadInput(const Image& straight, InputTexture* texture);

}  // namespace fxhost
