// The ring of timestamp pairs behind the performance monitor's GPU times.
#include "perf/gpu_frame_clock.h"

namespace perf {

void TimestampRing::FrameStart(PerfWindow& window) {
  if (!created_) {
    // Once per GL life of the instance: the first monitored frame, or the first after ReleaseGL.
    glGenQueries(2 * kPairs, queries_);
    created_ = true;
    for (bool& pending : pending_) pending = false;
    position_ = 0;
  }
  for (int i = 0; i < kPairs; ++i) {
    if (!pending_[i]) continue;
    GLint available = 0;
    glGetQueryObjectiv(queries_[2 * i + 1], GL_QUERY_RESULT_AVAILABLE, &available);
    if (!available) continue;
    GLuint64 start = 0, end = 0;
    glGetQueryObjectui64v(queries_[2 * i], GL_QUERY_RESULT, &start);
    glGetQueryObjectui64v(queries_[2 * i + 1], GL_QUERY_RESULT, &end);
    pending_[i] = false;
    if (start < end) window.AddGpu(static_cast<double>(end - start) / 1e6);
  }
  if (!pending_[position_]) glQueryCounter(queries_[2 * position_], GL_TIMESTAMP);
}

void TimestampRing::FrameEnd() {
  // While the pair is still pending this frame gets no GPU sample.
  if (!created_ || pending_[position_]) return;
  glQueryCounter(queries_[2 * position_ + 1], GL_TIMESTAMP);
  pending_[position_] = true;
  position_ = (position_ + 1) % kPairs;
}

void TimestampRing::Release() {
  if (created_) glDeleteQueries(2 * kPairs, queries_);
  for (GLuint& query : queries_) query = 0;
  created_ = false;
  for (bool& pending : pending_) pending = false;
}

}  // namespace perf
