// Many instances and many frames: instances that share a context do not see each other, and a long
// run holds its GL objects and memory flat. RUVO_SOAK_FRAMES sets the soak's length (120 by
// default; the README gives the long run).
#include <cstdio>
#include <cstring>
#include <fstream>

#include "tests/reliability/fire_host_fixture.h"
#include "tests/support/live_gl_objects.h"

namespace reliability {
namespace {

constexpr double kStep = 1.0 / 30.0;

using Instances = FireHostTest;

// Eight instances of different sizes and settings, their frames interleaved, each equal to the
// same instance rendered alone.
TEST_F(Instances, EightInterleavedEqualEachAlone) {
  constexpr int kCount = 8, kFrames = 3;
  struct Setup {
    int width, height;
    float palette, studio, motionMode, renderScale;
  };
  const Setup setups[kCount] = {{64, 24, 0, 0, 0, 0},   {80, 30, 1, 0, 1, 0}, {48, 18, 2, 1, 0, 0},
                                {96, 32, 3, 0.5f, 1, 3}, {40, 16, 4, 0, 0, 2}, {64, 20, 0, 1, 1, 0},
                                {72, 24, 1, 0, 0, 3},    {56, 16, 2, 0.3f, 1, 1}};
  auto configure = [](FireInstance& fire, const Setup& s) {
    return fire.instantiate(s.width, s.height) && fire.set("Palette", s.palette) && fire.set("Studio_3D", s.studio) &&
           fire.set("Motion_Mode", s.motionMode) && fire.set("Render_Scale", s.renderScale);
  };

  std::vector<std::vector<float>> alone[kCount];
  for (int i = 0; i < kCount; ++i) {
    FireInstance fire;
    ASSERT_TRUE(configure(fire, setups[i]));
    FloatTarget target(setups[i].width, setups[i].height);
    fxhost::InputTexture input;
    for (int frame = 0; frame < kFrames; ++frame) {
      upload(input, frame * kStep, setups[i].width, setups[i].height);
      target.clear();
      ASSERT_TRUE(fire.frame(frame * kStep, input, target.framebuffer(), setups[i].width, setups[i].height));
      alone[i].push_back(target.read());
    }
  }

  std::vector<std::unique_ptr<FireInstance>> fires;
  std::vector<std::unique_ptr<FloatTarget>> targets;
  std::vector<std::unique_ptr<fxhost::InputTexture>> inputs;
  for (int i = 0; i < kCount; ++i) {
    fires.push_back(std::make_unique<FireInstance>());
    ASSERT_TRUE(configure(*fires[i], setups[i]));
    targets.push_back(std::make_unique<FloatTarget>(setups[i].width, setups[i].height));
    inputs.push_back(std::make_unique<fxhost::InputTexture>());
  }
  for (int frame = 0; frame < kFrames; ++frame)
    for (int i = 0; i < kCount; ++i) {
      upload(*inputs[i], frame * kStep, setups[i].width, setups[i].height);
      targets[i]->clear();
      ASSERT_TRUE(fires[i]->frame(frame * kStep, *inputs[i], targets[i]->framebuffer(), setups[i].width,
                                  setups[i].height));
      EXPECT_TRUE(targets[i]->read() == alone[i][static_cast<size_t>(frame)]) << "instance " << i << ", frame " << frame;
      EXPECT_EQ(fires[i]->errors(), "");
    }
}

// Resident memory of this process in kB (Linux), 0 where unknown.
long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Frames with the parameters, the time and now and then the size changing, then as many again: the
// second half may not hold more GL objects or noticeably more memory than the first.
TEST_F(Instances, SoakKeepsGLObjectsAndMemoryFlat) {
  const char* env = std::getenv("RUVO_SOAK_FRAMES");
  const int frames = env ? std::max(20, std::atoi(env)) : 120;
  // Wide and low, so the analysis fields are small too (480 × 20) and a long soak stays affordable.
  constexpr int kWidth = 96, kHeight = 4;
  FireInstance fire;
  ASSERT_TRUE(fire.instantiate(kWidth, kHeight));
  fxhost::InputTexture input;
  upload(input, 0.0, kWidth, kHeight);
  const auto& parameters = fire.parameters();
  int objectsAtHalf = 0;
  long memoryAtHalf = 0;
  for (int frame = 0; frame < frames; ++frame) {
    // Every 20th frame a size of three: the targets are re-created, and must be given back.
    const int width = kWidth + 8 * ((frame / 20) % 3), height = kHeight;
    fxhost::OutputTarget output(width, height);
    const fxhost::ParameterInfo& p = parameters[static_cast<size_t>(frame) % parameters.size()];
    fire.host().setParameter(p.index, p.minimum + (p.maximum - p.minimum) * static_cast<float>((frame * 7) % 11) / 10);
    if (frame % 20 == 0) fire.host().resize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    ASSERT_TRUE(fire.frame(frame * kStep, input, output.framebuffer(), width, height)) << "frame " << frame;
    if (frame == frames / 2) {
      objectsAtHalf = LiveGLObjects();
      memoryAtHalf = residentKilobytes();
    }
  }
  EXPECT_LE(LiveGLObjects(), objectsAtHalf);
  const long growth = residentKilobytes() - memoryAtHalf;
  std::printf("soak: %d frames, GL objects %d, resident memory grew %ld kB in the second half\n", frames,
              LiveGLObjects(), growth);
  EXPECT_LT(growth, 8 * 1024) << "resident memory grew in the second half";
  EXPECT_EQ(fire.errors(), "");
}

}  // namespace
}  // namespace reliability
