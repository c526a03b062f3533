// The clock a plugin instance sends to its programs as `time` and `deltaTime`.
//
// Live hosts get wall-clock seconds since the instance was created. An offline renderer cannot
// use that (a slow frame would jump the animation, and two renders would differ), so when the
// process environment has FX_HOST_CLOCK the clock follows the host's set-time instead: seconds
// since the first set-time after instantiation.
#pragma once

#include <chrono>

namespace ffgl_kit {

class PluginClock {
 public:
  PluginClock();

  // Called on every host set-time. A time that is not finite leaves the clock standing still.
  void OnHostTime(double seconds);
  // Called once per processed frame; updates Time() and DeltaTime().
  void Advance();

  float Time() const { return static_cast<float>(time_); }
  float DeltaTime() const { return static_cast<float>(deltaTime_); }
  int Frame() const { return frameIndex_; }  // 0 on the first frame
  bool FollowsHost() const { return followsHost_; }

 private:
  using Clock = std::chrono::steady_clock;
  bool followsHost_;
  Clock::time_point created_;
  double firstHostTime_ = 0.0;
  double hostTime_ = 0.0;
  bool hostTimeSeen_ = false;
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  int framesSeen_ = 0;
  int frameIndex_ = 0;
};

}  // namespace ffgl_kit
