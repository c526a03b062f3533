// The input stabilisation on a real GL context: when it runs, the size of its copy, how it
// smooths alpha, the colour it keeps where the alpha vanishes, and its fallback when its
// textures cannot be created.
#include <algorithm>
#include <cmath>

#include "tests/fields/field_pass_harness.h"

namespace {

using fieldtest::FieldPasses;
using fieldtest::Grey;
using fieldtest::HostInput;
using fieldtest::ReadTarget;
using fieldtest::Rgba;
using fieldtest::Texels;

using Stabilisation = FieldPasses;

TEST_F(Stabilisation, RunsWhenEdgeSmoothingOrTheMotionRevealNeedsIt) {
  const struct {
    const char* name;
    float scope, edgeSmooth, motionMode, motion;
    bool motionRevealOn, runs, reveals;
  } cases[] = {
      {"person, edge smoothing", 1, 0.8f, 0, 1, true, true, false},
      {"person, edge smoothing at its threshold", 1, 0.001f, 0, 1, true, false, false},
      {"full frame does not smooth edges", 0, 0.8f, 0, 1, true, false, false},
      {"the reveal needs it in full frame", 0, 0.0f, 1, 1, true, true, true},
      {"the reveal at Motion 0.001 is off", 0, 0.0f, 1, 0.001f, true, false, false},
      {"an effect with its own motion parameters", 0, 0.0f, 1, 1, false, false, false},
      {"person with the reveal", 1, 0.8f, 1, 0.5f, true, true, true},
  };
  HostInput input(64, 48, 128, 64);
  input.Show(Grey(0.5f));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stabilisation_.ReleaseTargets();
    motionRevealOn_ = c.motionRevealOn;
    pass_core::FrameContext frame = Frame(input);
    frame.params[pass_core::FrameworkParam::Scope] = c.scope;
    frame.params[pass_core::FrameworkParam::EdgeSmooth] = c.edgeSmooth;
    frame.params[pass_core::FrameworkParam::MotionMode] = c.motionMode;
    frame.params[pass_core::FrameworkParam::Motion] = c.motion;
    frame.motionParametersDeclared = c.motionRevealOn;
    const int revealIndex = stabilisation_.Reveal().index;
    RunFrame(frame);
    const pass_core::PingPong& copy = stabilisation_.Stabilised();
    if (c.runs) {
      ASSERT_TRUE(copy.BothExist());
      EXPECT_EQ(frame.fields[pass_core::kFrameInput], copy.Current().GetTexture()) << "later passes read the copy";
      EXPECT_EQ(copy.Current().GetWidth(), 128) << "the whole allocated texture";
    } else {
      EXPECT_EQ(frame.fields[pass_core::kFrameInput], input.handle()) << "later passes read the host's input";
    }
    // The reveal pair, as large as the copies, is made only once the reveal is active.
    EXPECT_EQ(stabilisation_.Reveal().BothExist(), c.reveals);
    EXPECT_EQ(stabilisation_.RevealField() != 0, c.reveals);
    EXPECT_EQ(stabilisation_.Reveal().index != revealIndex, c.reveals) << "whether the reveal pass ran";
  }
}

// The copy has the input's allocated size, limited to the internal size below a render scale of
// 0.999; the reveal pair follows it, and a change of the rule's result recreates both.
TEST_F(Stabilisation, CopyFollowsTheAllocatedInputAndTheInternalSize) {
  const struct {
    float renderScale;
    pass_core::Size internal, expected;
  } cases[] = {
      {1.0f, {64, 40}, {128, 64}},     // full scale: never limited
      {0.75f, {96, 48}, {96, 48}},     // limited on both sides
      {0.5f, {200, 40}, {128, 40}},    // limited where the internal size is smaller
      {0.5f, {200, 40}, {128, 40}},    // unchanged: the same textures
      {0.999f, {32, 32}, {128, 64}},   // 0.999 counts as full scale
  };
  HostInput input(100, 50, 128, 64);
  input.Show(Grey(0.5f));
  GLuint previousTexture = 0;
  pass_core::Size previous;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.renderScale << ", internal " << c.internal.width << " x "
                                      << c.internal.height);
    pass_core::FrameContext frame = Frame(input);
    frame.renderScale = c.renderScale;
    frame.internal = c.internal;
    frame.params[pass_core::FrameworkParam::MotionMode] = 1.0f;  // with the reveal
    RunFrame(frame);
    for (const pass_core::PingPong* pair : {&stabilisation_.Stabilised(), &stabilisation_.Reveal()})
      for (const gl_kit::RenderTarget& target : pair->targets) {
        EXPECT_EQ(target.GetWidth(), c.expected.width);
        EXPECT_EQ(target.GetHeight(), c.expected.height);
      }
    const GLuint texture = stabilisation_.Stabilised().targets[0].GetTexture();
    if (c.expected == previous) {
      EXPECT_EQ(texture, previousTexture) << "recreated without a size change";
    }
    previous = c.expected;
    previousTexture = texture;
  }
}

// Edge_Smooth 1 at 60 fps: amin 0.1. Alpha held for three frames (past the warm-up), then the
// row's next values; the copy's alpha bytes after each.
TEST_F(Stabilisation, AlphaStepsPassAtOnceAndFlickerIsSmoothed) {
  const struct {
    const char* name;
    float held;
    std::vector<float> next;
    std::vector<int> expectedBytes;
  } cases[] = {
      {"a step from 1 to 0 passes in one frame", 1.0f, {0.0f}, {0}},
      {"a step from 0 to 1 too", 0.0f, {1.0f}, {255}},
      {"a flicker of 0.05 follows at amin per frame", 0.4f, {0.45f, 0.45f, 0.45f}, {103, 104, 105}},
      {"a change of 0.2 is partly through", 0.4f, {0.6f}, {117}},
  };
  HostInput input(32, 32);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stabilisation_.ReleaseTargets();
    pass_core::FrameContext frame = Frame(input);
    frame.params[pass_core::FrameworkParam::EdgeSmooth] = 1.0f;
    input.Show(Grey(0.4f, c.held));
    for (int i = 0; i < 3; ++i) RunFrame(frame, true);
    for (size_t i = 0; i < c.next.size(); ++i) {
      input.Show(Grey(0.4f, c.next[i]));
      RunFrame(frame, true);
      const Texels copy = ReadTarget(stabilisation_.Stabilised().Current());
      EXPECT_EQ(copy.byte(16, 16, 3), c.expectedBytes[i]) << "frame " << i + 1 << " after the change";
    }
  }
}

// Where the input's alpha falls to (almost) nothing the copy keeps the straight colour the pixel
// had, so a fading edge never turns dark on its way out.
TEST_F(Stabilisation, AFadingEdgeKeepsItsColour) {
  HostInput input(32, 32);
  pass_core::FrameContext frame = Frame(input);
  frame.params[pass_core::FrameworkParam::EdgeSmooth] = 1.0f;
  input.Show(Rgba{1.0f, 0.5f, 0.0f, 1.0f});
  for (int i = 0; i < 3; ++i) RunFrame(frame);
  // Eight bits hold little colour at an alpha of a few steps: red stays exactly red, the half
  // green stays between nothing and full.
  for (float alpha : {0.02f, 0.0f}) {
    input.Show(Rgba{0.0f, 0.0f, 0.0f, alpha});  // the host's colour is gone
    RunFrame(frame);
    const Texels copy = ReadTarget(stabilisation_.Stabilised().Current());
    const int a = copy.byte(16, 16, 3);
    ASSERT_GT(a, 0) << "the alpha fades at amin, it does not vanish at once";
    EXPECT_EQ(copy.byte(16, 16, 0), a) << "input alpha " << alpha;
    EXPECT_GT(copy.byte(16, 16, 1), 0) << "input alpha " << alpha;
    EXPECT_LT(copy.byte(16, 16, 1), a) << "input alpha " << alpha;
    EXPECT_EQ(copy.byte(16, 16, 2), 0) << "input alpha " << alpha;
  }
}

// After a period without the stabilisation its old copy is not blended in for two frames.
TEST_F(Stabilisation, SwitchingOnAgainIgnoresTheOldCopyForTwoFrames) {
  HostInput input(32, 32);
  pass_core::FrameContext frame = Frame(input);
  frame.params[pass_core::FrameworkParam::EdgeSmooth] = 1.0f;
  input.Show(Grey(0.5f, 1.0f));
  for (int i = 0; i < 3; ++i) RunFrame(frame);

  frame.params[pass_core::FrameworkParam::Scope] = 0.0f;  // Full Frame: off
  input.Show(Grey(0.5f, 0.9f));
  RunFrame(frame);
  EXPECT_EQ(frame.fields[pass_core::kFrameInput], input.handle());

  frame.params[pass_core::FrameworkParam::Scope] = 1.0f;
  const struct {
    float alpha;
    int expectedByte;
  } frames[] = {{0.95f, 242}, {0.8f, 204}, {0.85f, 205}};  // the third blends: 0.8 + 0.1 × 0.05
  for (const auto& f : frames) {
    input.Show(Grey(0.5f, f.alpha));
    RunFrame(frame);
    EXPECT_EQ(ReadTarget(stabilisation_.Stabilised().Current()).byte(16, 16, 3), f.expectedByte) << f.alpha;
  }
}

// A copy smaller than the input does not line up with the content's border; what the host keeps
// beyond the content (magenta here) must not reach the field through a filtered lookup.
TEST_F(Stabilisation, ASmallerCopyShowsNothingFromBeyondTheContent) {
  HostInput input(100, 50, 256, 128);
  input.Show(Rgba{0.2f, 0.6f, 0.2f, 1.0f});
  pass_core::FrameContext frame = Frame(input);
  frame.renderScale = 0.5f;
  frame.internal = pass_core::Size{77, 45};  // an odd ratio to the input: no texel lines up with the border
  for (int i = 0; i < 3; ++i) RunFrame(frame);
  ASSERT_EQ(stabilisation_.Stabilised().Current().GetWidth(), 77);

  const Texels copy = ReadTarget(stabilisation_.Stabilised().Current());
  int magenta = 0;
  for (int y = 0; y < copy.height; ++y)
    for (int x = 0; x < copy.width; ++x) magenta += copy.at(x, y, 0) > 0.21f || copy.at(x, y, 2) > 0.21f;
  EXPECT_EQ(magenta, 0) << "copy texels showing the host's spare area";

  const float luma = 0.299f * 0.2f + 0.587f * 0.6f + 0.114f * 0.2f;
  const Texels field = ReadTarget(mask_.SmoothedField().Current());
  int wrong = 0;
  for (int y = 0; y < field.height; ++y)
    for (int x = 0; x < field.width; ++x) wrong += std::fabs(field.at(x, y, 3) - luma) > 2.5f / 255;
  EXPECT_EQ(wrong, 0) << "field texels whose luma is not the content's";
}

// A copy of the input's allocated size is the content texel for texel, and beyond the content
// it repeats the content's last row and column, not the host's spare area (magenta). Without
// the reveal only the content and one texel beyond it are drawn, which is as far as any later
// read reaches; the reveal reads the whole copy, so with it the whole copy is drawn.
TEST_F(Stabilisation, AFullSizeCopyIsTheContentAndRepeatsItsEdge) {
  const auto content = [](int x, int y) {
    return Rgba{static_cast<float>(x * 7 % 256) / 255, static_cast<float>(y * 5 % 256) / 255,
                static_cast<float>((x + y) * 3 % 256) / 255, 1.0f};
  };
  const struct {
    bool reveal;
    int drawnWidth, drawnHeight;
  } cases[] = {{false, 101, 51}, {true, 256, 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reveal ? "with the reveal" : "without the reveal");
    stabilisation_.ReleaseTargets();  // each case starts from new, cleared copies
    HostInput input(100, 50, 256, 128);
    input.Show(content);
    pass_core::FrameContext frame = Frame(input);
    frame.params[pass_core::FrameworkParam::EdgeSmooth] = 1.0f;
    frame.params[pass_core::FrameworkParam::MotionMode] = c.reveal ? 1.0f : 0.0f;
    for (int i = 0; i < 3; ++i) RunFrame(frame, true);
    const Texels copy = ReadTarget(stabilisation_.Stabilised().Current());
    ASSERT_EQ(copy.width, 256);
    int wrong = 0;
    for (int y = 0; y < copy.height; ++y)
      for (int x = 0; x < copy.width; ++x) {
        // New copies start cleared, and what is not drawn stays so.
        const bool drawn = x < c.drawnWidth && y < c.drawnHeight;
        const Rgba expected = drawn ? content(std::min(x, 99), std::min(y, 49)) : Rgba{0.0f, 0.0f, 0.0f, 0.0f};
        for (int ch = 0; ch < 4; ++ch)
          if (copy.byte(x, y, ch) != static_cast<int>(std::lround(expected[static_cast<size_t>(ch)] * 255)) &&
              wrong++ == 0)
            ADD_FAILURE() << "first wrong texel " << x << "," << y << " channel " << ch;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// When the copy cannot be created the frame goes on with the host's input, and the next frame
// tries again.
TEST_F(Stabilisation, FailedCreationFallsBackToTheHostInputAndRetries) {
  HostInput input(32, 32);
  input.Show(Grey(0.5f));
  pass_core::FrameContext frame = Frame(input);
  frame.params[pass_core::FrameworkParam::MotionMode] = 1.0f;
  frame.inputHardwareWidth = 1 << 20;  // beyond any GL implementation's texture size
  glErrorsExpected_ = true;
  RunFrame(frame);
  glErrorsExpected_ = false;
  EXPECT_EQ(frame.fields[pass_core::kFrameInput], input.handle());
  EXPECT_FALSE(stabilisation_.Stabilised().targets[0].Exists());
  EXPECT_EQ(stabilisation_.RevealField(), 0u);

  frame = Frame(input);
  frame.params[pass_core::FrameworkParam::MotionMode] = 1.0f;
  RunFrame(frame);
  EXPECT_TRUE(stabilisation_.Stabilised().BothExist());
  EXPECT_NE(stabilisation_.RevealField(), 0u);
  EXPECT_EQ(frame.fields[pass_core::kFrameInput], stabilisation_.Stabilised().Current().GetTexture());
}

}  // namespace
