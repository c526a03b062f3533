// Steady frames with debris on allocate nothing: no heap memory and no GL object once the debris
// targets exist. This binary counts every operator new while a plugMain call runs.
#include "tests/framework/counted_frames.h"

namespace {

using DebrisSteadyFrames = EffectHostTest<PassThroughEffect>;

TEST_F(DebrisSteadyFrames, AllocateNothing) {
  fxhost::InputTexture input;
  fxhost::Image picture(320, 180);
  for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 7);
  input.upload(picture);
  ASSERT_TRUE(host_.instantiate(320, 180));
  ASSERT_TRUE(setParameter("Material", 7.0f));  // Gas Fire
  ASSERT_TRUE(setParameter("Debris", 1.0f));
  fxhost::OutputTarget output(320, 180);

  CountedFrames frames(host_.instance(), input, output, 320, 180);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(frames.Run(), ffgl_kit::kSuccess);  // the debris targets are created here
  ASSERT_TRUE(effect().Debris().Targets().PiecesExist());
  ExpectSteadyFrames(60, [&](int) { return frames.Run(); });
}

}  // namespace
