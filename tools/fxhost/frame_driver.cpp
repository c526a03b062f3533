/*
 * Drives one plugin frame as a fixed sequence: the time, then the beat, then the process call.
 * What the constructor learns about the plugin decides whether the time is sent and whether an
 * input texture goes along. uploadInput fills that texture, so it has to run before runFrame for
 * an effect.
 */
#include "tools/fxhost/frame_driver.h"

#include <cmath>

#include "tools/fxhost/pixels.h"

namespace fxhost {

// A bar lasts 2 s at 120 beats a minute, so 3 s is 1.5 bars and gives 0.5. Because floor rounds
// down, a negative time also gives a forward phase: -0.5 s is -0.25 bars and gives 0.75.
float barPhase(double seconds) {
  const double bars = seconds * kHostBpm / 60 / 4;
  return static_cast<float>(bars - std::floor(bars));
}

FrameDriver::FrameDriver(PluginHost& host) : host_(host) {
  PluginIdentity identity;
  host.identity(&identity);
  takesInput_ = identity.type == ffgl_kit::kTypeEffect;
  takesTime_ = host.capability(ffgl_kit::kCapSetTime) == ffgl_kit::kTrue;
}

bool FrameDriver::runFrame(int k, double seconds, const InputTexture& input, const OutputTarget& output,
                           std::string* error) {
  if (takesTime_ && !host_.setTime(seconds)) {
    *error = "the plugin refused the time of frame " + std::to_string(k);
    return false;
  }
  host_.setBeat(kHostBpm, barPhase(seconds));
  const auto width = static_cast<uint32_t>(output.width()), height = static_cast<uint32_t>(output.height());
  if (host_.processFrame(takesInput_ ? input.handle() : 0, width, height, static_cast<uint32_t>(input.hardwareWidth()),
                         static_cast<uint32_t>(input.hardwareHeight()), output.framebuffer(), width, height))
    return true;
  *error = "the plugin failed to process frame " + std::to_string(k);
  return false;
}

void uploadInput(const Image& straight, InputTexture* texture) {
  Image premultiplied = straight;
  premultiply(&premultiplied);
  texture->upload(premultiplied);
}

}  // namespace fxhost
