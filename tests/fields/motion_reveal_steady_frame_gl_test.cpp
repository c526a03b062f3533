// With the motion reveal and edge smoothing both on, the stabilisation, reveal, mask and motion
// passes run every frame; a steady frame still allocates nothing: no heap memory and no GL
// object once the targets exist. This binary counts every operator new while plugMain runs.
#include "tests/framework/counted_frames.h"

namespace {

class MotionRevealSteadyFrames : public EffectHostTest<PassThroughEffect> {
 protected:
  // `renderScale` 3 (50%) limits the stabilised copy to the internal size.
  void runSteadyFrames(float renderScale) {
    fxhost::InputTexture input;
    fxhost::Image picture(320, 180);
    input.upload(picture);
    ASSERT_TRUE(host_.instantiate(320, 180));
    ASSERT_TRUE(setParameter("Render_Scale", renderScale));
    ASSERT_TRUE(setParameter("Motion_Mode", 1.0f));
    ASSERT_TRUE(setParameter("Edge_Smooth", 1.0f));
    fxhost::OutputTarget output(320, 180);

    CountedFrames frames(host_.instance(), input, output, 320, 180);
    int n = 0;
    auto oneFrame = [&] {
      // A moving picture, so every pass has work: a bright bar that walks across.
      for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
          uint8_t* p = picture.pixel(x, y);
          p[0] = p[1] = p[2] = (x / 8 + n) % 6 == 0 ? 230 : 20;
          p[3] = x < 300 ? 255 : 90;
        }
      ++n;
      input.upload(picture);
      return frames.Run();
    };
    for (int i = 0; i < 3; ++i) ASSERT_EQ(oneFrame(), ffgl_kit::kSuccess);  // targets are created here
    ExpectSteadyFrames(60, [&](int) { return oneFrame(); });
  }
};

TEST_F(MotionRevealSteadyFrames, FullScale) { runSteadyFrames(1); }
TEST_F(MotionRevealSteadyFrames, HalfScale) { runSteadyFrames(3); }

}  // namespace
