#include "tools/ruvofx/frame_rate.h"

namespace ruvofx {

namespace {
constexpr double kWindowSeconds = 1.0;
}  // namespace

void FrameRate::frameProcessed(double seconds) {
  times_.push_back(seconds);
  // The two newest stay even when older than the window, so a slow machine still gets a figure.
  while (times_.size() > 2 && times_.front() < seconds - kWindowSeconds) times_.pop_front();
}

double FrameRate::perSecond() const {
  if (times_.size() < 2) return 0;
  const double span = times_.back() - times_.front();
  return span > 0 ? static_cast<double>(times_.size() - 1) / span : 0;
}

}  // namespace ruvofx
