// The frames-a-second figure play shows: processed frames over about the last second, so it
// follows a change of pace within a second and counts nothing while no frame is processed.
#pragma once

#include <deque>

namespace ruvofx {

class FrameRate {
 public:
  // A frame was processed at `seconds` on a steady clock.
  void frameProcessed(double seconds);
  // Forgets the frames so far: after a pause the time paused is no frame's time.
  void restart() { times_.clear(); }
  // Frames per second over the frames of the last second, or over the last two frames when they
  // are further apart; 0 until two frames have been processed.
  double perSecond() const;

 private:
  std::deque<double> times_;
};

}  // namespace ruvofx
