// GpuTimer: measurements arrive without waiting, and a ring whose queries all wait skips the work
// instead of reusing one.
#include "tools/ruvofx/gpu_timer.h"

#include "tests/tools/gl_fixture.h"

namespace ruvofx {
namespace {

class GpuTimerGL : public fxhost::GLTest {};

// No work between: what is tested is the ring of queries, not the GPU.
void measureOnce(GpuTimer& timer) {
  timer.begin();
  timer.end();
}

TEST_F(GpuTimerGL, GivesATimeOnceOneHasArrivedAndNeverOverrunsItsQueries) {
  GpuTimer timer;
  EXPECT_LT(timer.milliseconds(), 0) << "a time before anything was measured";
  for (int i = 0; i < 6; ++i) measureOnce(timer);  // more than the ring holds, none read
  EXPECT_EQ(fxhost::takeGLErrors(), "");
  glFinish();
  EXPECT_GE(timer.milliseconds(), 0);
  // Every query read, the ring measures again.
  measureOnce(timer);
  glFinish();
  EXPECT_GE(timer.milliseconds(), 0);
  EXPECT_EQ(fxhost::takeGLErrors(), "");
}

}  // namespace
}  // namespace ruvofx
