#include "tools/ruvofx/render_frames.h"

#include "tools/fxhost/frame_driver.h"
#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/pixels.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/input_hints.h"
#include "tools/ruvofx/platform.h"
#include "tools/ruvofx/progress.h"

namespace ruvofx {
namespace {

// Frame k's value of every ramp; a value that holds still is sent on the first frame only.
bool sendParameters(fxhost::PluginHost& host, const std::vector<fxhost::ParameterRamp>& ramps, int k, int frames,
                    std::string* error) {
  for (const fxhost::ParameterRamp& ramp : ramps) {
    if (k > 0 && ramp.from == ramp.to) continue;
    const float value = fxhost::rampValue(ramp, k, frames);
    if (!host.setParameter(ramp.index, value)) {
      *error = "the plugin refused --set " + ramp.name + "=" + std::to_string(value);
      return false;
    }
  }
  return true;
}

// What the first input frame settles: the default background, and a word when an opaque input
// meets a mask that needs transparency.
void settleByFirstFrame(fxhost::PluginHost& host, const PluginSettings& settings, bool hasTransparency,
                        RenderPlan& plan) {
  if (plan.backgroundByFirstFrame) plan.background = defaultBackground(hasTransparency);
  const std::string hint = hasTransparency ? "" : opaqueInputHint(settings.parameters, host);
  if (!hint.empty()) printWarning(hint);
}

// One render's frames through a started instance: the GL objects the host hands the plugin, and
// what is known of the plugin before the first frame.
class FrameLoop {
 public:
  FrameLoop(fxhost::PluginHost& host, const RenderOptions& options, RenderPlan& plan, const PluginSettings& settings,
            VideoOutput& video)
      : host_(host), options_(options), plan_(plan), settings_(settings), video_(video),
        driver_(host),
        output_(plan.size.width, plan.size.height,
                fxhost::needsDepthStencil(options.hostState) ? fxhost::HostDepthStencil::kAttached
                                                             : fxhost::HostDepthStencil::kNone) {
    host.leftovers().choose(options.hostState);
  }

  int run(std::string* error) {
    if (!output_.complete()) {
      *error = "cannot make an RGBA8 framebuffer of " + std::to_string(plan_.size.width) + "x" +
               std::to_string(plan_.size.height);
      return kExitPlugin;
    }
    // A source plugin has no input to settle anything, nor to lie over.
    if (!driver_.takesInput()) settleByFirstFrame(host_, settings_, true, plan_);
    if (!driver_.takesInput() && plan_.background.kind == Background::Kind::kInput)
      plan_.background.kind = Background::Kind::kColour;
    Progress progress(plan_.frames, !options_.quiet && errorsGoToTerminal());
    int status = kExitOk;
    for (int k = 0; status == kExitOk && k < plan_.frames; ++k) {
      status = interruptionRequested() ? kExitOutput : renderFrame(k, error);
      if (interruptionRequested()) *error = "interrupted";  // the tool then ends by the signal
      if (status == kExitOk) progress.update(k + 1);
    }
    progress.end();
    return status;
  }

 private:
  int renderFrame(int k, std::string* error) {
    const double seconds = k / plan_.fps;
    if (!sendParameters(host_, settings_.ramps, k, plan_.frames, error)) return kExitPlugin;
    // A clip or picture that fails half-way is an input that cannot be read.
    if (driver_.takesInput() && !readInput(k, seconds, error)) return kExitInput;
    output_.clear();
    if (!driver_.runFrame(k, seconds, input_, output_, error)) return kExitPlugin;
    fxhost::Image result = output_.read();
    layOver(plan_.background, picture_, &result);
    fxhost::unpremultiply(&result);
    return writeFrame(result, k, error) ? kExitOk : kExitOutput;
  }

  bool readInput(int k, double seconds, std::string* error) {
    if (!plan_.source.frame(k, seconds, &picture_, error)) return false;
    if (k == 0) settleByFirstFrame(host_, settings_, plan_.source.frameHasTransparency(), plan_);
    fxhost::uploadInput(picture_, &input_);
    return true;
  }

  bool writeFrame(const fxhost::Image& straight, int k, std::string* error) {
    if (plan_.kind == OutputKind::kVideo) return video_.write(straight, error);
    return fxhost::writePng(framePath(options_, plan_, k), straight, error);
  }

  fxhost::PluginHost& host_;
  const RenderOptions& options_;
  RenderPlan& plan_;
  const PluginSettings& settings_;
  VideoOutput& video_;
  fxhost::FrameDriver driver_;
  fxhost::InputTexture input_;
  fxhost::OutputTarget output_;
  fxhost::Image picture_;  // the input of the frame, straight alpha, as the background needs it
};

}  // namespace

int renderFrames(fxhost::PluginHost& host, const RenderOptions& options, RenderPlan& plan,
                 const PluginSettings& settings, VideoOutput& video, std::string* error) {
  FrameLoop loop(host, options, plan, settings, video);
  return loop.run(error);
}

}  // namespace ruvofx
