// A steady frame allocates nothing: no heap memory and no GL object, once the targets exist.
// This binary counts every operator new while a plugMain call runs.
#include "tests/framework/counted_frames.h"

namespace {

template <typename Effect>
class SteadyFrames : public EffectHostTest<Effect> {
 protected:
  void runSteadyFrames(float renderScale) {
    fxhost::InputTexture input;
    fxhost::Image picture(320, 180);
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 7);
    input.upload(picture);
    ASSERT_TRUE(this->host_.instantiate(320, 180));
    ASSERT_TRUE(this->setParameter("Render_Scale", renderScale));
    fxhost::OutputTarget output(320, 180);

    CountedFrames frames(this->host_.instance(), input, output, 320, 180);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(frames.Run(), ffgl_kit::kSuccess);  // targets are created here
    ExpectSteadyFrames(100, [&](int) { return frames.Run(); });
  }
};

using PassThroughSteadyFrames = SteadyFrames<PassThroughEffect>;
TEST_F(PassThroughSteadyFrames, DirectOutput) { runSteadyFrames(1); }
TEST_F(PassThroughSteadyFrames, OffScreenOutput) { runSteadyFrames(3); }

}  // namespace
