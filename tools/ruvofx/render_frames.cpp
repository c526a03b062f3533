#include "tools/ruvofx/render_frames.h"

#include <cmath>

#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/pixels.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/input_hints.h"
#include "tools/ruvofx/platform.h"
#include "tools/ruvofx/progress.h"

namespace ruvofx {
namespace {

// Frame k's value of every ramp; a value that holds still is sent on the first frame only.
bool sendParameters(fxhost::PluginHost& host, const std::vector<ParameterRamp>& ramps, int k, int frames,
                    std::string* error) {
  for (const ParameterRamp& ramp : ramps) {
    if (k > 0 && ramp.from == ramp.to) continue;
    const float value = rampValue(ramp, k, frames);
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
        output_(plan.size.width, plan.size.height,
                fxhost::needsDepthStencil(options.hostState) ? fxhost::HostDepthStencil::kAttached
                                                             : fxhost::HostDepthStencil::kNone) {
    host.leftovers().choose(options.hostState);
    fxhost::PluginIdentity identity;
    host.identity(&identity);
    effect_ = identity.type == ffgl_kit::kTypeEffect;
    // Hosts send the time only to plugins that ask for it.
    takesTime_ = host.capability(ffgl_kit::kCapSetTime) == ffgl_kit::kTrue;
  }

  int run(std::string* error) {
    if (!output_.complete()) {
      *error = "cannot make an RGBA8 framebuffer of " + std::to_string(plan_.size.width) + "x" +
               std::to_string(plan_.size.height);
      return kExitPlugin;
    }
    // A source plugin has no input to settle anything, nor to lie over.
    if (!effect_) settleByFirstFrame(host_, settings_, true, plan_);
    if (!effect_ && plan_.background.kind == Background::Kind::kInput)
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
    if (effect_ && !uploadInput(k, seconds, error)) return kExitInput;
    output_.clear();
    if (!sendFrameTime(host_, takesTime_, seconds, k, error)) return kExitPlugin;
    const auto width = static_cast<uint32_t>(plan_.size.width), height = static_cast<uint32_t>(plan_.size.height);
    if (!host_.processFrame(effect_ ? input_.handle() : 0, width, height, static_cast<uint32_t>(input_.hardwareWidth()),
                            static_cast<uint32_t>(input_.hardwareHeight()), output_.framebuffer(), width, height)) {
      *error = "the plugin failed to process frame " + std::to_string(k);
      return kExitPlugin;
    }
    fxhost::Image result = output_.read();
    layOver(plan_.background, picture_, &result);
    fxhost::unpremultiply(&result);
    return writeFrame(result, k, error) ? kExitOk : kExitOutput;
  }

  bool uploadInput(int k, double seconds, std::string* error) {
    if (!plan_.source.frame(k, seconds, &picture_, error)) return false;
    if (k == 0) settleByFirstFrame(host_, settings_, plan_.source.frameHasTransparency(), plan_);
    fxhost::Image premultiplied = picture_;
    fxhost::premultiply(&premultiplied);
    input_.upload(premultiplied);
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
  bool effect_ = true;
  bool takesTime_ = false;
  fxhost::InputTexture input_;
  fxhost::OutputTarget output_;
  fxhost::Image picture_;  // the input of the frame, straight alpha, as the background needs it
};

}  // namespace

// The host's time and beat for frame k: four beats to the bar at 120 bpm, the bar phase the
// fractional count of bars so far.
bool sendFrameTime(fxhost::PluginHost& host, bool takesTime, double seconds, int k, std::string* error) {
  if (takesTime && !host.setTime(seconds)) {
    *error = "the plugin refused the time of frame " + std::to_string(k);
    return false;
  }
  const double bpm = 120, bars = seconds * bpm / 60 / 4;
  host.setBeat(static_cast<float>(bpm), static_cast<float>(bars - std::floor(bars)));
  return true;
}

int renderFrames(fxhost::PluginHost& host, const RenderOptions& options, RenderPlan& plan,
                 const PluginSettings& settings, VideoOutput& video, std::string* error) {
  FrameLoop loop(host, options, plan, settings, video);
  return loop.run(error);
}

}  // namespace ruvofx
