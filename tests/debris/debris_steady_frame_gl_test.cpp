// Steady frames with debris on allocate nothing: no heap memory and no GL object once the debris
// targets exist. This binary counts every operator new while a plugMain call runs.
#include "tests/framework/effect_host_fixture.h"
#include "tools/allocation_counter/allocation_counter.h"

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

  ffgl::TextureInfo texture{320, 180, static_cast<uint32_t>(input.hardwareWidth()),
                            static_cast<uint32_t>(input.hardwareHeight()), input.handle()};
  ffgl::TextureInfo* textures[] = {&texture};
  ffgl::ProcessOpenGLStruct frame{1, textures, output.framebuffer()};
  double time = 0.0;
  auto oneFrame = [&] {
    time += 1.0 / 60;
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer());
    glViewport(0, 0, 320, 180);
    allocations::SetCounting(true);
    plugMain(ffgl::kSetTime, ffgl::fromPointer(&time), host_.instance());
    const uint32_t result = plugMain(ffgl::kProcessOpenGL, ffgl::fromPointer(&frame), host_.instance()).UIntValue;
    allocations::SetCounting(false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return result;
  };
  for (int i = 0; i < 3; ++i) ASSERT_EQ(oneFrame(), ffgl::kSuccess);  // the debris targets are created here
  ASSERT_TRUE(effect().Debris().Targets().PiecesExist());

  const uint64_t countedBefore = allocations::Read().calls;
  const int objectsBefore = LiveGLObjects();
  for (int i = 0; i < 60; ++i) ASSERT_EQ(oneFrame(), ffgl::kSuccess);
  EXPECT_EQ(allocations::Read().calls - countedBefore, 0u) << "heap allocations in 60 steady frames";
  EXPECT_EQ(LiveGLObjects(), objectsBefore) << "GL objects created in 60 steady frames";
}

}  // namespace
