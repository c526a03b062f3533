#include "framework/frame_timing.h"

#include <cmath>

namespace framework {

void FrameTimeStep::Update(double hostTime) {
  if (!std::isfinite(hostTime)) {
    dt_ = 1.0f / 60.0f;  // a clock standing still; the next good time steps from the last good one
    return;
  }
  if (lastTime_ < 0.0 || lastTime_ >= hostTime) {
    dt_ = 1.0f / 60.0f;
  } else {
    const double elapsed = hostTime - lastTime_;
    if (elapsed < 1.0 / 240.0)
      dt_ = 1.0f / 240.0f;
    else if (elapsed > 1.0 / 15.0)
      dt_ = 1.0f / 15.0f;
    else
      dt_ = static_cast<float>(elapsed);
  }
  lastTime_ = hostTime;
}

float BeatClock::Advance(float barPhase) {
  if (lastPhase_ - 0.5f > barPhase) barsTotal_ += 1.0f;
  lastPhase_ = barPhase;
  return barsTotal_ + barPhase;
}

}  // namespace framework
