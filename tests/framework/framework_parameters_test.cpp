// The parameter list as hosts see it, and how the framework's set-up shapes it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/fire/fire.h"
#include "framework/fx_base.h"
#include "tests/ffgl_kit/plugin_entry_calls.h"

namespace {

// One parameter as the host should read it. For an option, the default is an index into the list
// and the range runs from 0 to the last index; for a range parameter the list stays empty.
struct Expected {
  const char* name;
  const char* displayName;
  uint32_t type;
  float defaultValue;
  float min, max;
  std::vector<std::string> options;
};

const uint32_t kRange = ffgl_kit::kParamStandard;
const uint32_t kOption = ffgl_kit::kParamOption;

// A row's position is the parameter's index, so the order is checked too. The effect's own eight
// come first, then the four motion parameters, Studio_3D and the ten that every set-up here
// declares: 8 + 4 + 1 + 10 = 23.
const std::vector<Expected> kFireParameters = {
    {"Palette", "Palette", kOption, 0, 0, 4, {"Fire", "Blue Flame", "Toxic", "Plasma", "White Hot"}},
    {"Height", "Height", kRange, 0.85f, 0, 1, {}},
    {"Intensity", "Intensity", kRange, 1.3f, 0, 2, {}},
    {"Flame_Scale", "Flame Scale", kRange, 1.0f, 0.3f, 4, {}},
    {"Turbulence", "Turbulence", kRange, 0.6f, 0, 1, {}},
    {"Speed", "Speed", kRange, 1.0f, 0, 3, {}},
    {"Body_Burn", "Body Burn", kRange, 0.8f, 0, 1, {}},
    {"Sparks", "Sparks", kRange, 0.9f, 0, 1, {}},
    {"Motion_Mode", "Motion Mode", kOption, 0, 0, 1, {"No Motion", "Motion"}},
    {"Motion", "Motion", kRange, 1.0f, 0, 1, {}},
    {"Motion_Sens", "Motion Sens", kRange, 0.6f, 0, 1, {}},
    {"Motion_Decay", "Motion Decay", kRange, 0.92f, 0, 0.99f, {}},
    {"Studio_3D", "Studio 3D", kRange, 0.0f, 0, 1, {}},
    {"Debris", "Debris", kRange, 0.35f, 0, 1, {}},
    {"Collide", "Collide", kRange, 1.0f, 0, 1, {}},
    {"Ground", "Ground", kRange, 1.0f, 0, 1, {}},
    {"Material", "Material", kOption, 0, 0, 11,
     {"None", "Auto", "Fragment", "Solid", "Leaf Paper", "Water", "Viscous", "Gas Fire", "Light", "Sparks",
      "Sand Dust", "Digital"}},
    {"Edge_Smooth", "Edge Smooth", kRange, 0.8f, 0, 1, {}},
    {"Inertia", "Inertia", kRange, 1.0f, 0, 2, {}},
    {"Scope", "Scope", kOption, 1, 0, 1, {"Full Frame", "Person"}},
    {"Mask_Source", "Mask Source", kOption, 0, 0, 1, {"Alpha (RuvoAlpha)", "Luma Key"}},
    {"Luma_Key", "Luma Key", kRange, 0.12f, 0, 1, {}},
    {"Render_Scale", "Render Scale", kOption, 0, 0, 3, {"Auto", "Full", "75%", "50%"}},
};

// The parameter table exactly as a host reads it through the entry point, before any instance.
TEST(FireParameters, HostSeesAll23InOrder) {
  // Puts the plugin back to its uninitialised state, whatever an earlier test in the same process
  // left behind.
  entry::call(ffgl_kit::kDeinitialise);
  ASSERT_EQ(entry::call(ffgl_kit::kGetNumParameters).UIntValue, kFireParameters.size());
  for (uint32_t i = 0; i < kFireParameters.size(); ++i) {
    const Expected& e = kFireParameters[i];
    SCOPED_TRACE(e.name);
    EXPECT_STREQ(static_cast<const char*>(entry::call(ffgl_kit::kGetParameterName, i).PointerValue), e.name);
    EXPECT_EQ(entry::call(ffgl_kit::kGetParameterType, i).UIntValue, e.type);
    EXPECT_EQ(ffgl_kit::toFloat(entry::call(ffgl_kit::kGetParameterDefault, i)), e.defaultValue);
    // No row has -1 as a limit, so a call that reports success without filling in the range still
    // fails the two checks below.
    ffgl_kit::GetRangeStruct range{i, -1, -1};
    EXPECT_EQ(entry::callWith(ffgl_kit::kGetRange, &range).UIntValue, ffgl_kit::kSuccess);
    EXPECT_EQ(range.min, e.min);
    EXPECT_EQ(range.max, e.max);
    // Stops the test on a wrong count, because the loop below indexes the option list. A range
    // parameter must report 0 elements, and the loop then does nothing.
    ASSERT_EQ(entry::call(ffgl_kit::kGetNumElements, i).UIntValue, e.options.size());
    for (uint32_t k = 0; k < e.options.size(); ++k) {
      ffgl_kit::ElementQuery query{i, k};
      EXPECT_STREQ(static_cast<const char*>(entry::callWith(ffgl_kit::kGetElementName, &query).PointerValue),
                   e.options[k].c_str());
      // An option's value is its own index as a float: "Water", sixth in Material, must read 5.
      EXPECT_EQ(ffgl_kit::toFloat(entry::callWith(ffgl_kit::kGetElementValue, &query)), static_cast<float>(k));
    }
  }
}

// Every parameter says what it does in one line, which tools print as a cell of a Markdown table,
// and the plugin hands that line out by index before any instance, as ruvofx info --markdown asks.
TEST(FireParameters, EveryParameterSaysWhatItDoesInOneLine) {
  // The test above starts by deinitialising the plugin, so this one initialises it for itself and
  // does not depend on the order of tests.
  ASSERT_EQ(entry::call(ffgl_kit::kInitialise).UIntValue, ffgl_kit::kSuccess);
  for (uint32_t i = 0; i < kFireParameters.size(); ++i) {
    SCOPED_TRACE(kFireParameters[i].name);
    const char* description = RuvoFXParameterDescription(i);
    // Must stop here on null, since building a std::string from a null pointer is undefined.
    ASSERT_NE(description, nullptr);
    const std::string line = description;
    EXPECT_GE(line.size(), 20u);
    // A line break would end the table row and a bar would end the cell.
    EXPECT_EQ(line.find_first_of("\n|"), std::string::npos);
  }
  // The first index past the end, 23, must answer null rather than repeat or invent a line.
  EXPECT_EQ(RuvoFXParameterDescription(static_cast<uint32_t>(kFireParameters.size())), nullptr);
}

// Display names are asked of an instance (a GL test covers that request); the object holds them.
TEST(FireParameters, DisplayNamesHaveBlanksForUnderscores) {
  effects::Fire fire;
  ASSERT_EQ(fire.GetNumParams(), kFireParameters.size());
  for (uint32_t i = 0; i < kFireParameters.size(); ++i) {
    EXPECT_EQ(fire.GetParam(i)->GetName(), kFireParameters[i].name);
    EXPECT_EQ(fire.GetParam(i)->GetDisplayName(), kFireParameters[i].displayName);
  }
}

// A host-visible effect built on the framework, to shape the set-up's inputs.
class TestEffect : public framework::FXBase {
 public:
  // The order matters: SetupFX looks at what is already declared, so the effect's own parameters
  // and the pre-pass switch must come before it. The shader text always contains fxPre, which
  // leaves the flag alone to decide whether a pre-pass program is made.
  TestEffect(const std::vector<std::string>& ownParams, bool make3D, int material, int scopeKind, bool pre = false) {
    for (const std::string& name : ownParams) AddParam(ffgl_kit::ParamRange::Create(name, 0.5f, {0.0f, 1.0f}));
    if (pre) EnablePre();
    SetupFX("vec4 fxPre(vec2 uv) { return vec4(0.0); }\nvoid main() { fragColor = vec4(0.0); }", make3D, material,
            scopeKind);
  }
  // Enables the pre-pass when the constructor has already run SetupFX, to show that the call then
  // comes too late.
  void EnablePreLate() { EnablePre(); }

  // Names in declaration order, so that comparing lists checks the order as well as the contents.
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& param : GetParams()) result.push_back(param->GetName());
    return result;
  }
  // The name must be a declared one, as the result of the lookup is used directly.
  float valueOf(const std::string& name) const { return FindParam(name)->GetValue(); }
};

// Expected at the end of the list for every combination of set-up inputs tried here, in this
// order.
const std::vector<std::string> kAlwaysDeclared = {"Debris",  "Collide", "Ground", "Material",    "Edge_Smooth",
                                                  "Inertia", "Scope",   "Mask_Source", "Luma_Key", "Render_Scale"};
const std::vector<std::string> kMotion = {"Motion_Mode", "Motion", "Motion_Sens", "Motion_Decay"};

// Joins the lists in the order given, keeping duplicates, so an expected list reads like the
// declaration order.
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> lists) {
  std::vector<std::string> all;
  for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
  return all;
}

// An effect that declares Motion_Sens itself takes over the whole motion group: all four framework
// parameters go, not just the one with the same name. Glow and Motion_Sens thus give 2 + 10 = 12
// names, while motion_sens in lower case gives 1 + 4 + 10 = 15.
TEST(FrameworkSetup, MotionParametersUnlessTheEffectOwnsMotionSens) {
  const struct {
    std::vector<std::string> own;
    bool motionDeclared;
  } cases[] = {
      {{}, true},
      {{"Motion_Sens"}, false},
      {{"motion_sens"}, true},          // case matters
      {{"Motion_Sensitivity"}, true},   // only the exact name counts
      {{"Glow", "Motion_Sens"}, false},
  };
  for (const auto& c : cases) {
    TestEffect effect(c.own, false, 0, 0);
    const std::vector<std::string> expected = concat({c.own, c.motionDeclared ? kMotion : std::vector<std::string>{},
                                                      kAlwaysDeclared});
    EXPECT_EQ(effect.names(), expected);
    // The motion field, the reveal and the shader's switch must all agree with the parameter list;
    // otherwise the shader could expect motion that has no controls, or the reverse.
    EXPECT_EQ(effect.IsMotionFieldOn(), c.motionDeclared);
    EXPECT_EQ(effect.IsMotionRevealOn(), c.motionDeclared);
    const bool revealSwitch = effect.GetFragmentShader().find("#define FX_MOTION_REVEAL 1\n") != std::string::npos;
    EXPECT_EQ(revealSwitch, c.motionDeclared);
  }
}

// Studio_3D sits between the motion group and the fixed ten, so an effect with it has 15 names and
// one without it 14.
TEST(FrameworkSetup, Make3DDeclaresStudio3DAfterTheMotionParameters) {
  TestEffect with3D({}, true, 0, 0);
  EXPECT_EQ(with3D.names(), concat({kMotion, {"Studio_3D"}, kAlwaysDeclared}));
  EXPECT_NE(with3D.GetFragmentShader().find("#define FX_MAKE_3D 1\n"), std::string::npos);
  TestEffect without3D({}, false, 0, 0);
  EXPECT_EQ(without3D.names(), concat({kMotion, kAlwaysDeclared}));
}

// Limits are 0 and 9, both included: -3 becomes 0 and 12 becomes 9, while 5 passes through
// unchanged.
TEST(FrameworkSetup, AutomaticMaterialIsClamped) {
  const int cases[][2] = {{-3, 0}, {0, 0}, {5, 5}, {9, 9}, {12, 9}};
  for (const auto& c : cases) EXPECT_EQ(TestEffect({}, false, c[0], 0).GetAutoMaterialIndex(), c[1]) << c[0];
}

// By the option lists above, kind 0 starts as Person with the alpha mask, kind 1 as Person with
// Luma Key and kind 2 as Full Frame with alpha. Kinds outside 0 to 2, such as 7 and -1, fall back
// to the defaults of kind 0.
TEST(FrameworkSetup, ScopeKindPicksTheMaskDefaults) {
  const struct {
    int kind;
    float scope, maskSource;
  } cases[] = {{0, 1, 0}, {1, 1, 1}, {2, 0, 0}, {7, 1, 0}, {-1, 1, 0}};
  for (const auto& c : cases) {
    TestEffect effect({}, false, 0, c.kind);
    EXPECT_EQ(effect.valueOf("Scope"), c.scope) << "kind " << c.kind;
    EXPECT_EQ(effect.valueOf("Mask_Source"), c.maskSource) << "kind " << c.kind;
  }
}

// The pre-pass program's text is put together during SetupFX, from the switch as it stands at that
// moment.
TEST(FrameworkSetup, PreProgramOnlyWhenEnabledBeforeSetup) {
  TestEffect withPre({}, false, 0, 0, true);
  EXPECT_FALSE(withPre.GetPreProgramText().empty());
  TestEffect late({}, false, 0, 0, false);
  late.EnablePreLate();
  EXPECT_TRUE(late.GetPreProgramText().empty()) << "enabling after set-up changes no text";
}

TEST(FrameworkSetup, MaterialOutsideItsListStoresNone) {
  TestEffect effect({}, false, 0, 0);
  auto material = effect.FindParam("Material");
  // Storing a valid 7 first makes the later 0 meaningful: it must come from rejecting 13, not from
  // a value that never changed. An index past the list is not clamped to the last entry, 11.
  material->SetValue(7);
  EXPECT_EQ(material->GetValue(), 7);
  material->SetValue(13);
  EXPECT_EQ(material->GetValue(), 0);
}

}  // namespace
