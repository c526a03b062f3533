// A field added as the README's walkthrough adds one reaches the effect program that reads it,
// and a list that reads a field before it is made, or puts a field on a texture unit another user
// has, fails when the effect is instantiated, not in the picture.
#include <gtest/gtest.h>

#include <string>

#include "tests/framework/brightness_field_pass.h"
#include "tests/framework/cell_table_pass.h"
#include "tests/framework/effect_host_fixture.h"

namespace {

// Shows the brightness field in red and passes the input's green through.
class BrightnessEffect : public framework::FXBase {
 public:
  BrightnessEffect() {
    AddFieldPass<walkthrough::BrightnessFieldPass>();
    SetupFX("uniform sampler2D brightnessField;\n"
            "void main() {\n"
            "  fragColor = vec4( texture( brightnessField, i_uv ).r, texture( inputTexture, i_uv ).g, 0.0, 1.0 );\n"
            "}\n",
            false, 0, 0);
  }
};

using AddedField = EffectHostTest<BrightnessEffect>;

TEST_F(AddedField, TheEffectReadsTheNewField) {
  ASSERT_TRUE(host_.instantiate(64, 64));
  EXPECT_EQ(effect().PassOrderProblem(), "");
  fxhost::OutputTarget output(64, 64);
  fxhost::InputTexture input;
  fxhost::Image picture(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = picture.pixel(x, y);
      p[0] = p[1] = p[2] = 100;
      p[3] = 255;
    }
  input.upload(picture);
  ASSERT_TRUE(process(input, output, 64, 64));
  const fxhost::Image shown = output.read();
  EXPECT_NEAR(shown.pixel(32, 32)[0], 100, 1) << "grey 100 has brightness 100";
  EXPECT_EQ(shown.pixel(32, 32)[1], 100);
}

// Shows, in red, the column of each pixel's cell as the cell table holds it (in 1/255).
class CellTableEffect : public framework::FXBase {
 public:
  CellTableEffect() {
    AddFieldPass<walkthrough::CellTablePass>();
    SetupFX("uniform sampler2D cellTable;\n"
            "void main() {\n"
            "  vec4 cell = texelFetch( cellTable, ivec2( gl_FragCoord.xy ) / 16, 0 );\n"
            "  fragColor = vec4( cell.x / 255.0, 0.0, 0.0, 1.0 );\n"
            "}\n",
            false, 0, 0);
  }
};

using EffectSizedPass = EffectHostTest<CellTableEffect>;

// The table follows the internal size by the effect's own rule, and each pixel finds its cell.
TEST_F(EffectSizedPass, FollowsTheEffectsRuleAndIsReadPerCell) {
  ASSERT_TRUE(host_.instantiate(64, 48));
  EXPECT_EQ(effect().PassOrderProblem(), "");
  fxhost::InputTexture input;
  input.upload(fxhost::Image(64, 48));
  const struct {
    float renderScale;  // the Render_Scale option
    pass_core::Size table;
  } cases[] = {{1.0f, {4, 3}}, {3.0f, {2, 2}} /* 50%: 32 × 24 pixels */, {1.0f, {4, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Render_Scale option " << c.renderScale);
    ASSERT_TRUE(setParameter("Render_Scale", c.renderScale));
    fxhost::OutputTarget output(64, 48);
    ASSERT_TRUE(process(input, output, 64, 48));
    const gl_kit::RenderTarget& table = effect().FindPass<walkthrough::CellTablePass>()->Table();
    EXPECT_EQ((pass_core::Size{table.GetWidth(), table.GetHeight()}), c.table);
    if (c.renderScale != 1.0f) continue;  // scaled up, the cells' edges blend
    const fxhost::Image shown = output.read();
    for (int x : {0, 15, 16, 40, 63}) EXPECT_EQ(shown.pixel(x, 20)[0], x / 16) << "x = " << x;
  }
}

// A table of the effect's own, one texel per 8 × 8 pixels: each texel holds its column and row
// and the table's size; the main program shows, in red, the column of each pixel's cell and, in
// green, the table's width (in 1/255).
constexpr pass_core::FieldInfo kEighthsInfo{"the eighths table", "eighths"};

class TableEffect : public framework::FXBase {
 public:
  TableEffect() {
    AddTable({&kEighthsInfo, "fillEighths", [](pass_core::Size picture) {
                return pass_core::Size{(picture.width + 7) / 8, (picture.height + 7) / 8};
              }});
    SetupFX("uniform sampler2D eighths;\n"
            "vec4 fillEighths( ivec2 texel, ivec2 size ) { return vec4( texel, size ); }\n"
            "void main() {\n"
            "  vec4 cell = texelFetch( eighths, ivec2( gl_FragCoord.xy ) / 8, 0 );\n"
            "  fragColor = vec4( cell.x / 255.0, cell.z / 255.0, 0.0, 1.0 );\n"
            "}\n",
            false, 0, 0);
  }
};

using EffectTable = EffectHostTest<TableEffect>;

// The table follows the effect's rule, is filled by the effect's function before the main pass,
// and the main pass finds each pixel's cell in it.
TEST_F(EffectTable, IsFilledByTheEffectAndReadPerCell) {
  ASSERT_TRUE(host_.instantiate(64, 40));
  EXPECT_EQ(effect().PassOrderProblem(), "");
  fxhost::InputTexture input;
  input.upload(fxhost::Image(64, 40));
  fxhost::OutputTarget output(64, 40);
  ASSERT_TRUE(process(input, output, 64, 40));
  const gl_kit::RenderTarget& table = effect().FindPass<framework::EffectTablePass>()->Table();
  EXPECT_EQ((pass_core::Size{table.GetWidth(), table.GetHeight()}), (pass_core::Size{8, 5}));
  const fxhost::Image shown = output.read();
  for (int x : {0, 7, 8, 33, 63}) {
    EXPECT_EQ(shown.pixel(x, 20)[0], x / 8) << "x = " << x;
    EXPECT_EQ(shown.pixel(x, 20)[1], 8) << "x = " << x;
  }
}

// Reads a field of its own that nothing publishes, or publishes one that asks for a unit.
constexpr pass_core::FieldInfo kNobodysFieldInfo{"nobody's field", "nobodysField"};
constexpr pass_core::FieldInfo kOnUnit0{"a field on unit 0", "onUnit0", 0};
constexpr pass_core::FieldInfo kOnUnit3{"a field on unit 3", "onUnit3", 3};
constexpr pass_core::FieldInfo kOnUnit6{"a field on unit 6", "onUnit6", 6};
constexpr pass_core::FieldInfo kOnUnit11{"a field on unit 11", "onUnit11", 11};
constexpr pass_core::FieldInfo kOnUnit32{"a field on unit 32", "onUnit32", 32};

class ListedPass : public walkthrough::BrightnessFieldPass {
 public:
  explicit ListedPass(pass_core::FieldUse use) : use_(use) {}
  pass_core::FieldUse Fields() const override { return use_; }

 private:
  pass_core::FieldUse use_;
};

class ReadsTooEarly : public framework::FXBase {
 public:
  ReadsTooEarly() {
    AddFieldPass<ListedPass>(pass_core::FieldUse{{&kNobodysFieldInfo}, {}});
    SetupFX("void main() { fragColor = texture( inputTexture, i_uv ); }\n", false, 0, 0);
  }
};

template <const pass_core::FieldInfo* Info>
class SharesAUnit : public framework::FXBase {
 public:
  SharesAUnit() {
    AddFieldPass<ListedPass>(pass_core::FieldUse{{}, {Info}});
    SetupFX("void main() { fragColor = texture( inputTexture, i_uv ); }\n", false, 0, 0);
  }
};

// The framework's six analysis passes (the mask prefilter and the generic inertia's among them)
// come first, so the effect's own is pass 7; frame memory's past frames, pre-pass and state follow
// as 8, 9 and 10.
// Units 0 to 4 are the internal passes' sources (the frame input on 0 for effect programs); the
// allocator hands out the rest in the list's order: the reveal field 5, the mask field 6, motion
// 7, physics 8, inertia 9, then the effect's own.
TEST(AddedFieldList, AWrongListFailsWhenSetUp) {
  EXPECT_EQ(ReadsTooEarly().PassOrderProblem(), "pass 7 reads nobody's field, which no pass before it publishes");
  // A unit of each kind of user, one out of range, and one that is free.
  const struct {
    const char* what;
    std::string problem;
    const char* expected;
  } cases[] = {
      {"the frame input's", SharesAUnit<&kOnUnit0>().PassOrderProblem(),
       "pass 7 publishes a field on unit 0 on texture unit 0, taken by the frame input"},
      {"an internal source's", SharesAUnit<&kOnUnit3>().PassOrderProblem(),
       "pass 7 publishes a field on unit 3 on texture unit 3, taken by the internal passes' sources"},
      {"the mask field's", SharesAUnit<&kOnUnit6>().PassOrderProblem(),
       "pass 7 publishes a field on unit 6 on texture unit 6, taken by the mask field"},
      {"no", SharesAUnit<&kOnUnit32>().PassOrderProblem(),
       "pass 7 publishes a field on unit 32 on texture unit 32, beyond the 32 units there are"},
      // Frame memory's images come after it and take other units.
      {"a free", SharesAUnit<&kOnUnit11>().PassOrderProblem(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.problem, c.expected) << "a field on " << c.what << " unit";
}

}  // namespace
