// Steady frames, counted: one host frame through plugMain with the plugin's heap allocations
// counted while it runs, and the check every steady-frame test makes after its warm-up. Only for
// binaries that link the allocation counter (it replaces the global operator new).
#pragma once

#include <gtest/gtest.h>

#include "tests/framework/effect_host_fixture.h"
#include "tools/allocation_counter/allocation_counter.h"

// Frames of one instance from one input into one output, at the time the frames add up to.
class CountedFrames {
 public:
  CountedFrames(void* instance, const fxhost::InputTexture& input, const fxhost::OutputTarget& output, int width,
                int height)
      : instance_(instance),
        width_(width),
        height_(height),
        texture_{static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                 static_cast<uint32_t>(input.hardwareWidth()), static_cast<uint32_t>(input.hardwareHeight()),
                 input.handle()},
        process_{1, textures_, output.framebuffer()} {}
  CountedFrames(const CountedFrames&) = delete;
  CountedFrames& operator=(const CountedFrames&) = delete;

  // Sets the time `step` seconds on and processes a frame, counting allocations inside both calls.
  uint32_t Run(double step = 1.0 / 60) {
    time_ += step;
    glBindFramebuffer(GL_FRAMEBUFFER, process_.hostFbo);
    glViewport(0, 0, width_, height_);
    allocations::SetCounting(true);
    plugMain(ffgl_kit::kSetTime, ffgl_kit::fromPointer(&time_), instance_);
    const uint32_t result = plugMain(ffgl_kit::kProcessOpenGL, ffgl_kit::fromPointer(&process_), instance_).UIntValue;
    allocations::SetCounting(false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return result;
  }

 private:
  void* instance_;
  int width_, height_;
  double time_ = 0.0;
  ffgl_kit::TextureInfo texture_;
  ffgl_kit::TextureInfo* textures_[1] = {&texture_};
  ffgl_kit::ProcessOpenGLStruct process_;
};

// Runs `frames` frames through `frame(i)` once the targets exist: none may fail, allocate on the
// heap or leave a new GL object behind.
template <typename Frame>
void ExpectSteadyFrames(int frames, Frame frame) {
  const uint64_t countedBefore = allocations::Read().calls;
  const int objectsBefore = LiveGLObjects();
  for (int i = 0; i < frames; ++i) ASSERT_EQ(frame(i), ffgl_kit::kSuccess);
  EXPECT_EQ(allocations::Read().calls - countedBefore, 0u) << "heap allocations in " << frames << " steady frames";
  EXPECT_EQ(LiveGLObjects(), objectsBefore) << "GL objects created in " << frames << " steady frames";
}
