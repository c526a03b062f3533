// A steady frame allocates nothing: no heap memory and no GL object, once the targets exist.
// This binary counts every operator new while a plugMain call runs.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/framework/effect_host_fixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Every plain form is replaced, so whatever the driver allocates with one it frees with another
// of ours.
namespace {
void* countedAllocation(std::size_t size) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* memory = countedAllocation(size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* memory = countedAllocation(size)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

int liveGLObjects() {
  int count = 0;
  for (GLuint name = 1; name < 1024; ++name)
    count += glIsTexture(name) + glIsFramebuffer(name) + glIsProgram(name) + glIsBuffer(name) + glIsVertexArray(name);
  return count;
}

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

    ffgl::TextureInfo texture{320, 180, static_cast<uint32_t>(input.hardwareWidth()),
                              static_cast<uint32_t>(input.hardwareHeight()), input.handle()};
    ffgl::TextureInfo* textures[] = {&texture};
    ffgl::ProcessOpenGLStruct frame{1, textures, output.framebuffer()};
    double time = 0.0;
    auto oneFrame = [&] {
      time += 1.0 / 60;
      glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer());
      glViewport(0, 0, 320, 180);
      counting = true;
      plugMain(ffgl::kSetTime, ffgl::fromPointer(&time), this->host_.instance());
      const uint32_t result = plugMain(ffgl::kProcessOpenGL, ffgl::fromPointer(&frame), this->host_.instance()).UIntValue;
      counting = false;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return result;
    };
    for (int i = 0; i < 3; ++i) ASSERT_EQ(oneFrame(), ffgl::kSuccess);  // targets are created here

    allocations = 0;
    const int objectsBefore = liveGLObjects();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(oneFrame(), ffgl::kSuccess);
    EXPECT_EQ(allocations.load(), 0) << "heap allocations in 100 steady frames";
    EXPECT_EQ(liveGLObjects(), objectsBefore) << "GL objects created in 100 steady frames";
  }
};

using PassThroughSteadyFrames = SteadyFrames<PassThroughEffect>;
TEST_F(PassThroughSteadyFrames, DirectOutput) { runSteadyFrames(1); }
TEST_F(PassThroughSteadyFrames, OffScreenOutput) { runSteadyFrames(3); }

}  // namespace
