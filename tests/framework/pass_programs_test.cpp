// The framework's own programs: each must pass an independent GLSL compiler, and the uniforms a
// pass sets (its table of names) must be exactly the uniforms its text declares, so a misspelt or
// forgotten name is caught here instead of being silently ignored by GL. The effect programs get
// the same check against everything the kit and the framework send them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "effects/fire/fire.h"
#include "fields/body_inertia.h"
#include "fields/mask_field.h"
#include "fields/mask_prefilter.h"
#include "fields/motion_field.h"
#include "fields/physics_field.h"
#include "fields/soft_mask_windows.h"
#include "fields/stabilisation_chain.h"
#include "framework/blit_pass.h"
#include "framework/effect_program.h"
#include "framework/past_frames_pass.h"
#include "tests/support/glsl_validator.h"
#include "tests/support/uniform_names.h"

namespace {

using uniform_names::Names;
using uniform_names::declaredUniforms;
using uniform_names::namesOf;
using uniform_names::operator+;


TEST(PassPrograms, EachPassesAnIndependentCompilerAndSetsExactlyWhatItDeclares) {
  using fields::BodyInertiaPass;
  using fields::MaskFieldPass;
  using fields::PhysicsFieldPass;
  using fields::StabilisationChain;
  const struct {
    const char* name;
    const char* text;
    Names set;
  } programs[] = {
      {"stabilisation", fields::StabilisationFragmentShader(),
       namesOf(StabilisationChain::kStabilisationUniforms) + namesOf(StabilisationChain::kStabilisationSamplers)},
      {"stabilisation_aligned", fields::StabilisationAlignedFragmentShader(),
       namesOf(StabilisationChain::kStabilisationUniforms) + namesOf(StabilisationChain::kStabilisationSamplers)},
      {"reveal", fields::RevealFragmentShader(),
       namesOf(StabilisationChain::kRevealUniforms) + namesOf(StabilisationChain::kRevealSamplers)},
      {"mask", fields::MaskFragmentShader(),
       namesOf(MaskFieldPass::kMaskUniforms) + namesOf(MaskFieldPass::kMaskSamplers)},
      {"mask_prefilter", fields::MaskPrefilterFragmentShader(),
       namesOf(fields::MaskPrefilterPass::kUniforms) + namesOf(fields::MaskPrefilterPass::kSamplers)},
      {"mask_blocks", fields::MaskBlocksFragmentShader(0),
       namesOf(MaskFieldPass::kBlocksUniforms) + namesOf(MaskFieldPass::kBlocksSamplers)},
      {"mask_blocks_unrolled", fields::MaskBlocksFragmentShader(3),
       namesOf(MaskFieldPass::kBlocksUniforms) + namesOf(MaskFieldPass::kBlocksSamplers)},
      {"blur", fields::BlurFragmentShader(),
       namesOf(MaskFieldPass::kBlurUniforms) + namesOf(MaskFieldPass::kBlurSamplers)},
      {"field_smoothing", fields::FieldSmoothingFragmentShader(),
       namesOf(MaskFieldPass::kSmoothingUniforms) + namesOf(MaskFieldPass::kSmoothingSamplers)},
      {"motion", fields::MotionFragmentShader(),
       namesOf(fields::MotionFieldPass::kUniforms) + namesOf(fields::MotionFieldPass::kSamplers)},
      {"flow_terms", fields::FlowTermsFragmentShader(), namesOf(PhysicsFieldPass::kFlowTermsSamplers)},
      {"physics", fields::PhysicsFragmentShader(),
       namesOf(PhysicsFieldPass::kUniforms) + namesOf(PhysicsFieldPass::kSamplers)},
      {"block_max", fields::BlockMaxFragmentShader(),
       namesOf(fields::BlockMaxField::kUniforms) + namesOf(fields::BlockMaxField::kSamplers)},
      {"inertia_gather", fields::InertiaGatherFragmentShader(), namesOf(BodyInertiaPass::kGatherSamplers)},
      {"inertia_blur", fields::InertiaBlurFragmentShader(), namesOf(BodyInertiaPass::kBlurSamplers)},
      {"inertia_spring", fields::InertiaSpringFragmentShader(),
       namesOf(BodyInertiaPass::kSpringUniforms) + namesOf(BodyInertiaPass::kSpringSamplers)},
      {"block_windows", fields::BlockWindowsFragmentShader(),
       namesOf(fields::SoftMaskWindowsPass::kUniforms) + namesOf(fields::SoftMaskWindowsPass::kSamplers)},
      {"input_copy", framework::InputCopyFragmentShader(),
       namesOf(framework::PastFramesPass::kInputCopyUniforms) + namesOf(framework::PastFramesPass::kInputCopySamplers)},
      {"copy", framework::CopyFragmentShader(), namesOf(framework::BlitPass::kCopySamplers)},
  };
  for (const auto& program : programs) {
    SCOPED_TRACE(program.name);
    ASSERT_NE(program.text, nullptr);
    const validator::Result result = validator::Validate(std::string("pass_") + program.name + ".frag", program.text);
    EXPECT_EQ(result.exitCode, 0) << result.log;
    EXPECT_EQ(declaredUniforms(program.text), program.set);
  }
  // The vertex stage declares no uniform; the validator tells the stage by the extension.
  EXPECT_EQ(declaredUniforms(pass_core::PassVertexShader()), Names{});
  const validator::Result vertex = validator::Validate("pass.vert", pass_core::PassVertexShader());
  EXPECT_EQ(vertex.exitCode, 0) << vertex.log;
  // The tiled pre-pass's points: the pass's tile uniforms and sampler, and what every effect
  // program gets.
  const Names tileNames = namesOf(framework::PrePass::kTileUniforms) + namesOf(framework::PrePass::kTileSamplers) +
                         Names{"tileSide", "preTexel", "maxUV"};
  EXPECT_EQ(declaredUniforms(framework::PreTilesVertexShader()), tileNames);
  const validator::Result tiles = validator::Validate("pre_tiles.vert", framework::PreTilesVertexShader());
  EXPECT_EQ(tiles.exitCode, 0) << tiles.log;
}

TEST(PassPrograms, EffectProgramsDeclareWhatTheKitAndTheFrameworkSend) {
  effects::Fire fire;
  Names sent = namesOf(framework::kEffectUniforms);
  for (const char* name : {"time", "deltaTime", "frame", "resolution", "bpm", "phase"}) sent.insert(name);
  for (const auto& param : fire.GetParams()) sent.insert(param->GetName());
  // Every field a pass of the list publishes (the frame input and frame memory's images too),
  // under the sampler name effect programs read it by.
  for (const pass_core::FramePass* pass : fire.Passes())
    for (pass_core::Field field : pass->Fields().writes)
      if (field->sampler) sent.insert(field->sampler);

  ASSERT_EQ(fire.GetTableProgramTexts().size(), 1u) << "Fire's spark table";
  ASSERT_FALSE(fire.GetPrePrograms().light.empty()) << "Fire's pre-pass is drawn in tiles";
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"main", fire.GetFragmentShader()},
                                   {"pre", fire.GetPreProgramText()},
                                   {"pre_light", fire.GetPrePrograms().light},
                                   {"pre_tiles", fire.GetPrePrograms().tiles},
                                   {"table", fire.GetTableProgramTexts()[0]}}) {
    SCOPED_TRACE(name);
    // The table pass sends its program the table's size, the tile marking its tiles' side.
    sent.erase("tableSize");
    sent.erase("tileSide");
    if (name == "table") sent.insert("tableSize");
    if (name == "pre_tiles") sent.insert("tileSide");
    const Names declared = declaredUniforms(fire.CompleteFragment(text));
    for (const std::string& uniform : declared)
      EXPECT_TRUE(sent.count(uniform)) << uniform << " is declared but never set";
    for (const std::string& uniform : sent)
      EXPECT_TRUE(declared.count(uniform)) << uniform << " is set but not declared";
  }
}

}  // namespace
