// The two tables every pass declares: its samplers, pointed at their units once after linking,
// and its targets, created at their rules' sizes and created again only when the size they follow
// changes.
#include <gtest/gtest.h>

#include "gl_kit/shader_program.h"
#include "pass_core/frame_pass.h"
#include "pass_core/pass_scope.h"
#include "pass_core/sampler_table.h"
#include "pass_core/target_table.h"
#include "tests/support/small_pass_fixture.h"

namespace {

using pass_core::Size;
using pass_core::TargetTable;

// The sizes of a frame whose field has `field` texels.
pass_core::FrameSizes AtField(Size field) {
  pass_core::FrameSizes sizes;
  sizes.field = field;
  return sizes;
}

// Reads `near` and `far`; `unread` is declared but dropped by the linker.
const char* const kTwoSamplerShader = R"(#version 410 core
in vec2 uv;
uniform sampler2D near;
uniform sampler2D unread;
uniform sampler2D far;
out vec4 fragColor;
void main() { fragColor = texture( near, uv ) + texture( far, uv ); }
)";

class PassTablesTest : public passtest::SmallPassTest {
 protected:
  void TearDown() override {
    program_.Release();
    single_.Release();
    pair_.targets[0].Release();
    pair_.targets[1].Release();
    SmallPassTest::TearDown();
  }

  // A 1 x 1 RGBA32F target holding `value` in every channel.
  static void Fill(gl_kit::RenderTarget& target, float value) {
    ASSERT_TRUE(target.Create(1, 1, GL_RGBA32F));
    const float texel[4] = {value, value, value, value};
    glBindTexture(GL_TEXTURE_2D, target.GetTexture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_FLOAT, texel);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  static GLint FormatOf(const gl_kit::RenderTarget& target) {
    GLint format = 0;
    glBindTexture(GL_TEXTURE_2D, target.GetTexture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_2D, 0);
    return format;
  }

  static Size SizeOf(const gl_kit::RenderTarget& target) { return Size{target.GetWidth(), target.GetHeight()}; }

  gl_kit::ShaderProgram program_;
  gl_kit::RenderTarget single_;
  pass_core::PingPong pair_;
};

TEST_F(PassTablesTest, SamplersArePointedAtTheirUnitsAndOnlyReadOnesCount) {
  ASSERT_TRUE(pass_core::PassBuilder(quad_).Compile(program_, kTwoSamplerShader));
  constexpr pass_core::SamplerBinding kSamplers[] = {{"near", 2}, {"unread", 5}, {"far", 7}, {"misspelt", 9}};
  const uint32_t read = pass_core::BindSamplers(program_, kSamplers);

  EXPECT_EQ(read, (1u << 2) | (1u << 7)) << "a dropped or unknown sampler must not ask for its texture";
  GLint current = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(current, 0) << "the host expects no program current";

  // Each frame then binds only textures: distinct values on the two units reach the program.
  gl_kit::RenderTarget near, far, decoy, out;
  Fill(near, 1.0f);
  Fill(far, 10.0f);
  Fill(decoy, 100.0f);
  ASSERT_TRUE(out.Create(1, 1, GL_RGBA32F));
  {
    pass_core::ProgramScope program(program_, frame_.host);
    pass_core::TextureUnits units;
    units.Bind(0, decoy.GetTexture());  // where an unpointed sampler would read
    units.Bind(2, near.GetTexture());
    units.Bind(7, far.GetTexture());
    pass_core::TargetScope target(out, frame_.host);
    quad_.Draw();
  }
  EXPECT_EQ(ReadFloats(out.GetTexture(), 1, 1)[0], 11.0f);
  for (gl_kit::RenderTarget* target : {&near, &far, &decoy, &out}) target->Release();
  ExpectHostStateIntact();
}

TEST_F(PassTablesTest, TargetsFollowTheirRulesAndAreKeptUntilTheBaseChanges) {
  TargetTable table{{single_, GL_RG32F, [](Size base) { return Size{base.width / 2, base.height * 3}; }},
                    {pair_, GL_RGBA16F}};
  const Size base{40, 10};

  const struct {
    const char* step;
    Size base;
    size_t count;
    TargetTable::Result result;
  } steps[] = {
      {"first frame", base, 2, TargetTable::Result::Created},
      {"same base", base, 2, TargetTable::Result::Kept},
      {"new base", {42, 12}, 2, TargetTable::Result::Created},
      {"back again", base, 2, TargetTable::Result::Created},
      {"fewer entries", base, 1, TargetTable::Result::Created},
      {"fewer entries again", base, 1, TargetTable::Result::Kept},
      {"all entries", base, 2, TargetTable::Result::Created},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    pair_.warmup = 0;
    EXPECT_EQ(table.Ensure(AtField(step.base), step.count), step.result);
    EXPECT_EQ(table.Base(), step.base);
    EXPECT_EQ(SizeOf(single_), (Size{step.base.width / 2, step.base.height * 3}));
    EXPECT_EQ(FormatOf(single_), GL_RG32F);
    const bool pairUsed = step.count == 2;
    EXPECT_EQ(pair_.BothExist(), pairUsed);
    if (pairUsed) {
      EXPECT_EQ(SizeOf(pair_.targets[0]), step.base);
      EXPECT_EQ(SizeOf(pair_.targets[1]), step.base);
      EXPECT_EQ(FormatOf(pair_.targets[1]), GL_RGBA16F);
    }
    // New targets hold no history: a created pair warms up again, a kept one carries on.
    EXPECT_EQ(pair_.warmup, pairUsed && step.result == TargetTable::Result::Created ? 2 : 0);
  }

  // A target lost behind the table's back is noticed.
  single_.Release();
  EXPECT_EQ(table.Ensure(AtField(base)), TargetTable::Result::Created);
  EXPECT_TRUE(single_.Exists());

  table.Release();
  EXPECT_FALSE(single_.Exists());
  EXPECT_FALSE(pair_.targets[0].Exists());
  EXPECT_TRUE(table.Base().IsEmpty());
  ExpectHostStateIntact();
}

TEST_F(PassTablesTest, AFailedCreationKeepsNothingAndTheNextFrameTriesAgain) {
  // The second entry's rule gives an empty size below 8 texels of width: its creation fails.
  TargetTable table{{single_, GL_RGBA8}, {pair_, GL_RGBA8, [](Size base) { return Size{base.width - 8, base.height}; }}};
  ASSERT_EQ(table.Ensure(AtField({20, 4})), TargetTable::Result::Created);

  EXPECT_EQ(table.Ensure(AtField({8, 4})), TargetTable::Result::Failed);
  EXPECT_FALSE(single_.Exists()) << "a partly created table is never used";
  EXPECT_FALSE(pair_.targets[0].Exists());
  EXPECT_TRUE(table.Base().IsEmpty());
  EXPECT_EQ(table.Ensure(AtField({8, 4})), TargetTable::Result::Failed) << "a failure is not remembered as kept";

  EXPECT_EQ(table.Ensure(AtField({20, 4})), TargetTable::Result::Created);
  EXPECT_TRUE(single_.Exists());
  EXPECT_TRUE(pair_.BothExist());
  EXPECT_EQ(fxhost::takeGLErrors(), "");
}

// A pass with one target, as the pipeline's target step sees it: how much of its table it needs,
// whether what it builds on new targets succeeds, and whether the frame needs them.
class OneTargetPass : public pass_core::FramePass {
 public:
  pass_core::FieldUse Fields() const override { return {}; }
  bool Initialise(const pass_core::PassBuilder&) override { return true; }
  void Run(pass_core::FrameContext&) override {}
  void Release() override { targets_.Release(); }

  TargetTable* Targets() override { return &targets_; }
  size_t TargetsNeeded(const pass_core::FrameContext&) const override { return needed; }
  bool TargetsCreated(const pass_core::FrameContext&) override {
    ++built;
    return buildSucceeds;
  }
  bool TargetsRequired() const override { return required; }

  size_t needed = pass_core::kEveryTarget;
  bool buildSucceeds = true;
  bool required = true;
  int built = 0;
  gl_kit::RenderTarget target;

 private:
  TargetTable targets_{{target, GL_RGBA8}};
};

TEST_F(PassTablesTest, ThePipelinesStepEnsuresADeclaredTableAndReportsEveryLossOfHistory) {
  OneTargetPass pass;
  const struct {
    const char* what;
    Size base;
    size_t needed;
    bool buildSucceeds, required;
    bool ok, recreated, built, exists;
  } frames[] = {
      {"first frame", {16, 16}, pass_core::kEveryTarget, true, true, true, true, true, true},
      {"same size", {16, 16}, pass_core::kEveryTarget, true, true, true, false, false, true},
      {"not needed", {24, 16}, 0, true, true, true, false, false, true},
      {"creation fails", {0, 16}, pass_core::kEveryTarget, true, true, false, true, false, false},
      {"created again", {16, 16}, pass_core::kEveryTarget, true, true, true, true, true, true},
      {"building on it fails", {20, 16}, pass_core::kEveryTarget, false, true, false, true, true, false},
      {"optional: fails quietly", {0, 16}, pass_core::kEveryTarget, true, false, true, false, false, false},
      {"optional: created", {16, 16}, pass_core::kEveryTarget, true, false, true, false, true, true},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.what);
    pass.needed = f.needed;
    pass.buildSucceeds = f.buildSucceeds;
    pass.required = f.required;
    pass.built = 0;
    frame_.field = f.base;
    bool recreated = false;
    EXPECT_EQ(pass_core::EnsurePassTargets(pass, frame_, &recreated), f.ok);
    EXPECT_EQ(recreated, f.recreated);
    EXPECT_EQ(pass.built == 1, f.built);
    EXPECT_EQ(pass.target.Exists(), f.exists) << "a table whose building failed is given up";
  }
  // The flag gathers over the passes of a frame: a pass that kept its targets never clears it.
  pass.required = true;
  bool recreated = true;
  EXPECT_TRUE(pass_core::EnsurePassTargets(pass, frame_, &recreated));
  EXPECT_TRUE(recreated);
  pass.Release();
  ExpectHostStateIntact();
}

}  // namespace
