/*
 * Turns host set-times or the steady clock into per-frame time: OnHostTime only records, and
 * Advance fixes the values until the next frame.
 */
#include "ffgl_kit/plugin_clock.h"

#include <cmath>
#include <cstdlib>

namespace ffgl_kit {

PluginClock::PluginClock() : followsHost_(std::getenv("FX_HOST_CLOCK") != nullptr), created_(Clock::now()) {}

void PluginClock::OnHostTime(double seconds) {
  if (!std::isfinite(seconds)) return;  // a clock standing still
  if (!hostTimeSeen_) {
    firstHostTime_ = seconds;
    hostTimeSeen_ = true;
  }
  hostTime_ = seconds;
}

void PluginClock::Advance() {
  double now;
  if (followsHost_)
    now = hostTimeSeen_ ? hostTime_ - firstHostTime_ : 0.0;
  else
    now = std::chrono::duration<double>(Clock::now() - created_).count();
  // Needs the previous time_, so it precedes the assignment: 2.00 then 2.04 gives 0.04.
  deltaTime_ = framesSeen_ == 0 ? 0.0 : now - time_;
  time_ = now;
  frameIndex_ = framesSeen_++;
}

}  // namespace ffgl_kit
