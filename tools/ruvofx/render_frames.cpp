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

// The host's time and beat for frame k: four beats to the bar at 120 bpm, the bar phase the
// fractional count of bars so far.
bool sendTime(fxhost::PluginHost& host, bool takesTime, double seconds, int k, std::string* error) {
  if (takesTime && !host.setTime(seconds)) {
    *error = "the plugin refused the time of frame " + std::to_string(k);
    return false;
  }
  const double bpm = 120, bars = seconds * bpm / 60 / 4;
  host.setBeat(static_cast<float>(bpm), static_cast<float>(bars - std::floor(bars)));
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

bool writeFrame(const fxhost::Image& straight, int k, const RenderOptions& options, const RenderPlan& plan,
                VideoOutput& video, std::string* error) {
  if (plan.kind == OutputKind::kVideo) return video.write(straight, error);
  return fxhost::writePng(framePath(options, plan, k), straight, error);
}

}  // namespace

int renderFrames(fxhost::PluginHost& host, const RenderOptions& options, RenderPlan& plan,
                 const PluginSettings& settings, VideoOutput& video, std::string* error) {
  const auto width = static_cast<uint32_t>(plan.size.width), height = static_cast<uint32_t>(plan.size.height);
  fxhost::PluginIdentity identity;
  host.identity(&identity);
  const bool effect = identity.type == ffgl::kTypeEffect;
  // A source plugin has no input to lie over.
  if (!effect) settleByFirstFrame(host, settings, true, plan);
  if (!effect && plan.background.kind == Background::Kind::kInput) plan.background.kind = Background::Kind::kColour;
  // Hosts send the time only to plugins that ask for it.
  const bool takesTime = host.capability(ffgl::kCapSetTime) == ffgl::kTrue;

  fxhost::InputTexture input;
  fxhost::OutputTarget output(plan.size.width, plan.size.height);
  if (!output.complete()) {
    *error = "cannot make an RGBA8 framebuffer of " + std::to_string(width) + "x" + std::to_string(height);
    return kExitPlugin;
  }
  Progress progress(plan.frames, !options.quiet && errorsGoToTerminal());
  int status = kExitOk;
  fxhost::Image picture;
  for (int k = 0; status == kExitOk && k < plan.frames; ++k) {
    if (interruptionRequested()) {
      *error = "interrupted";
      status = kExitOutput;  // never returned: the tool ends by the signal
      break;
    }
    const double seconds = k / plan.fps;
    if (!sendParameters(host, settings.ramps, k, plan.frames, error)) {
      status = kExitPlugin;
      break;
    }
    if (effect) {
      // A clip or picture that fails half-way is an input that cannot be read.
      if (!plan.source.frame(k, seconds, &picture, error)) {
        status = kExitInput;
        break;
      }
      if (k == 0) settleByFirstFrame(host, settings, plan.source.frameHasTransparency(), plan);
      fxhost::Image premultiplied = picture;
      fxhost::premultiply(&premultiplied);
      input.upload(premultiplied);
    }
    output.clear();
    if (!sendTime(host, takesTime, seconds, k, error)) {
      status = kExitPlugin;
      break;
    }
    if (!host.processFrame(effect ? input.handle() : 0, width, height, static_cast<uint32_t>(input.hardwareWidth()),
                           static_cast<uint32_t>(input.hardwareHeight()), output.framebuffer(), width, height)) {
      *error = "the plugin failed to process frame " + std::to_string(k);
      status = kExitPlugin;
      break;
    }
    fxhost::Image result = output.read();
    layOver(plan.background, picture, &result);
    fxhost::unpremultiply(&result);
    if (!writeFrame(result, k, options, plan, video, error)) status = kExitOutput;
    if (status == kExitOk) progress.update(k + 1);
  }
  progress.end();
  return status;
}

}  // namespace ruvofx
