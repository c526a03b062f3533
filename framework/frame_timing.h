// The framework's two clocks: the frame time step that drives the physics and every temporal
// pass, and the beat clock that counts the host's bars.
#pragma once

namespace framework {

// `dt` for the frame: 1/60 on the first frame (or after a restart, or when the host clock stands
// still, runs backwards or is not a finite number), otherwise the host time since the last frame, kept within
// 1/240 .. 1/15 s so a stall never launches the physics.
class FrameTimeStep {
 public:
  void Update(double hostTime);
  void Restart() { lastTime_ = -1.0; }
  float Dt() const { return dt_; }

 private:
  float dt_ = 1.0f / 60.0f;
  double lastTime_ = -1.0;
};

// Host bars elapsed as a fractional count. A bar phase falling by more than half a bar is a bar
// boundary; smaller backward steps are jitter.
class BeatClock {
 public:
  // The clock with this frame's phase but without counting a new bar (for passes that run before
  // the main pass of the frame).
  float Peek(float barPhase) const { return barsTotal_ + barPhase; }
  // Counts a bar boundary if there is one and returns the clock.
  float Advance(float barPhase);

 private:
  float barsTotal_ = 0.0f;
  float lastPhase_ = 0.0f;
};

}  // namespace framework
