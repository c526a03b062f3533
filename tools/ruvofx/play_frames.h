// The frames play shows: the looping input uploaded, the plugin run into an offscreen target of
// the chosen size, its output read back and laid over the background exactly as render writes
// it, so what the window shows, a screenshot and a recording are the same picture.
#pragma once

#include <memory>
#include <string>

#include "tools/fxhost/frame_driver.h"
#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/plugin_host.h"
#include "tools/ruvofx/background.h"
#include "tools/ruvofx/frame_source.h"
#include "tools/ruvofx/gpu_timer.h"
#include "tools/ruvofx/play_options.h"

namespace ruvofx {

class PlayFrames {
 public:
  PlayFrames(fxhost::PluginHost& host, const PlayOptions& options, Size size);

  // Opens the input and settles the background; false with a reason (an input that cannot be
  // read, a bad --over).
  bool open(std::string* error);

  // Frame k at `seconds`. With `nextInput` false the last input is given again, as when a
  // parameter changes while paused.
  bool show(int k, double seconds, bool nextInput, std::string* error);

  // A clip or folder has given its last frame: the next input frame would start it again.
  bool inputAtEnd() const;
  // The plugin takes an input and the last one read has no transparency.
  bool inputOpaque() const;

  // A new offscreen target of `size`, the plugin told of its new viewport, and the input and
  // background opened again at that size; the next show reads a new input frame.
  bool resize(Size size, std::string* error);

  // Straight alpha, top-down, at the full size.
  const fxhost::Image& picture() const { return picture_; }
  Size size() const { return size_; }
  // How long the last process call took, from the call to its output read back.
  double processMilliseconds() const { return processMilliseconds_; }
  // The GPU time of a recent process call; negative while none has arrived or while the plugin's
  // own pass timer has the time-elapsed queries.
  double gpuMilliseconds() const { return gpuMilliseconds_; }
  // FX_PASS_TIMES is set: the plugin prints its per-stage times to standard error.
  bool pluginTimesPasses() const { return pluginTimesPasses_; }

 private:
  bool openSource(std::string* error);
  bool settleBackground(std::string* error);
  bool readInput(double seconds, std::string* error);
  bool runPlugin(int k, double seconds, std::string* error);

  fxhost::PluginHost& host_;
  fxhost::FrameDriver driver_;
  const PlayOptions& options_;
  Size size_;
  std::unique_ptr<FrameSource> source_;
  int sourceFrame_ = 0;  // counts the input's own frames, so a clip starts again at its end
  Background background_;
  bool backgroundByFirstFrame_ = false;
  fxhost::InputTexture input_;
  std::unique_ptr<fxhost::OutputTarget> output_;
  fxhost::Image inputPicture_, picture_;
  double processMilliseconds_ = 0, gpuMilliseconds_ = -1;
  bool pluginTimesPasses_ = false;
  GpuTimer gpuTimer_;
};

// A grey checkerboard of 16-pixel squares, the usual way to show transparency.
fxhost::Image checkerboard(Size size);

}  // namespace ruvofx
