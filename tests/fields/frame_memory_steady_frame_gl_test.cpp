// With every frame-memory service on, a steady frame allocates nothing: no heap memory and no GL
// object once the targets exist, captures and clock resets included. This binary counts every
// operator new while a plugMain call runs.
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

class AllServicesEffect : public FXBase {
 public:
  AllServicesEffect() {
    AddParam(ffglqs::ParamRange::Create("Glow", 0.5f, {0.0f, 1.0f}));
    EnablePre();
    EnableState(0.5f, 2);
    EnableHistory(4, 0.5f, 0.02f);  // a capture every other frame at 60 Hz
    SetupFX(
        "vec4 fxPre( vec2 uv ) { return vec4( uv, Glow, 1.0 ); }\n"
        "vec4 fxState( vec2 uv ) { return texture( stateTex, uv ) * 0.5 + texture( preTex, uv ) * stateDt; }\n"
        "void main() { fragColor = texture( stateTex, fxUV ) + echoAt( 3, fxUV ) * echoAge.w + preAt( fxUV ); }\n",
        false, 0, 0);
  }
};

int liveGLObjects() {
  int count = 0;
  for (GLuint name = 1; name < 1024; ++name)
    count += glIsTexture(name) + glIsFramebuffer(name) + glIsProgram(name) + glIsBuffer(name) + glIsVertexArray(name);
  return count;
}

using FrameMemorySteadyFrames = EffectHostTest<AllServicesEffect>;

TEST_F(FrameMemorySteadyFrames, AllocateNothing) {
  fxhost::InputTexture input;
  fxhost::Image picture(160, 90);
  for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 7);
  input.upload(picture);
  ASSERT_TRUE(host_.instantiate(160, 90));
  fxhost::OutputTarget output(160, 90);

  ffgl::TextureInfo texture{160, 90, static_cast<uint32_t>(input.hardwareWidth()),
                            static_cast<uint32_t>(input.hardwareHeight()), input.handle()};
  ffgl::TextureInfo* textures[] = {&texture};
  ffgl::ProcessOpenGLStruct frame{1, textures, output.framebuffer()};
  double time = 0.0;
  auto oneFrame = [&](double step) {
    time += step;
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer());
    glViewport(0, 0, 160, 90);
    counting = true;
    plugMain(ffgl::kSetTime, ffgl::fromPointer(&time), host_.instance());
    const uint32_t result = plugMain(ffgl::kProcessOpenGL, ffgl::fromPointer(&frame), host_.instance()).UIntValue;
    counting = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return result;
  };
  for (int i = 0; i < 3; ++i) ASSERT_EQ(oneFrame(1.0 / 60), ffgl::kSuccess);  // targets are created here

  allocations = 0;
  const int objectsBefore = liveGLObjects();
  for (int i = 0; i < 40; ++i) {
    // A 2 s pause refills the history and clears the state; neither may allocate.
    ASSERT_EQ(oneFrame(i == 20 ? 2.0 : 1.0 / 60), ffgl::kSuccess);
  }
  EXPECT_EQ(allocations.load(), 0) << "heap allocations in 40 steady frames";
  EXPECT_EQ(liveGLObjects(), objectsBefore) << "GL objects created in 40 steady frames";
}

}  // namespace
