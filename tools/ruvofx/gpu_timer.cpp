/*
 * Measures GL work with a ring of queries: begin and end fill slots behind the pending ones, and
 * milliseconds drains finished ones from the oldest.
 */
#include "tools/ruvofx/gpu_timer.h"

namespace ruvofx {

GpuTimer::GpuTimer() { glGenQueries(kRing, queries_); }

GpuTimer::~GpuTimer() { glDeleteQueries(kRing, queries_); }

void GpuTimer::begin() {
  // With four pending, the next slot would wrap onto the oldest unread query.
  measuring_ = pending_ < kRing;
  if (measuring_) glBeginQuery(GL_TIME_ELAPSED, queries_[(oldest_ + pending_) % kRing]);
}

void GpuTimer::end() {
  if (!measuring_) return;
  glEndQuery(GL_TIME_ELAPSED);
  ++pending_;
  measuring_ = false;
}

double GpuTimer::milliseconds() {
  for (; pending_ > 0; --pending_, oldest_ = (oldest_ + 1) % kRing) {
    GLint available = 0;
    glGetQueryObjectiv(queries_[oldest_], GL_QUERY_RESULT_AVAILABLE, &available);
    // Results are taken in order, so an unfinished query holds back the later ones.
    if (!available) break;
    GLuint64 nanoseconds = 0;
    glGetQueryObjectui64v(queries_[oldest_], GL_QUERY_RESULT, &nanoseconds);
    last_ = static_cast<double>(nanoseconds) / 1e6;
  }
  return last_;
}

}  // namespace ruvofx
