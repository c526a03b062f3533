// The pipeline's passes in an order where a pass reads a field no pass before it publishes fail
// when the list is set up, not in the picture. The passes are the framework's own, before any GL
// context exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debris/debris_system.h"
#include "effects/fire/fire.h"
#include "fields/body_inertia.h"
#include "fields/mask_field.h"
#include "fields/mask_prefilter.h"
#include "fields/motion_field.h"
#include "fields/physics_field.h"
#include "fields/soft_mask_windows.h"
#include "fields/stabilisation_chain.h"

namespace {

// Stands for the main pass: it draws the effect image debris reads.
class DrawsTheEffectImage : public pass_core::FramePass {
 public:
  pass_core::FieldUse Fields() const override { return {{pass_core::kFrameInput}, {pass_core::kEffectImage}}; }
  bool Initialise(const pass_core::PassBuilder&) override { return true; }
  void Run(pass_core::FrameContext&) override {}
  void Release() override {}
};

TEST(FieldOrder, AReaderBeforeItsWriterFailsAtSetUp) {
  fields::StabilisationChain stabilisation;
  fields::MaskPrefilterPass prefilter;
  fields::MaskFieldPass mask;
  fields::MotionFieldPass motion;
  fields::PhysicsFieldPass physics;
  fields::BodyInertiaPass inertia;
  fields::SoftMaskWindowsPass windows;
  DrawsTheEffectImage main;
  debris::DebrisSystem debris;  // reads the motion field when there is one
  const struct {
    const char* what;
    std::vector<pass_core::FramePass*> passes;
    const char* problem;  // empty: the order holds
  } cases[] = {
      {"the pipeline's order", {&stabilisation, &prefilter, &mask, &motion, &physics, &inertia, &windows}, ""},
      {"the mask prefilter after the mask pass", {&stabilisation, &mask, &prefilter},
       "pass 2 reads the mask prefilter's blocks, which pass 3 publishes only after it"},
      {"physics before the mask field", {&stabilisation, &physics, &mask},
       "pass 2 reads the mask field, which no pass before it publishes (pass 3 does, after it)"},
      {"inertia with no mask field at all", {&stabilisation, &inertia},
       "pass 2 reads the mask field, which no pass before it publishes"},
      {"debris without a motion field", {&stabilisation, &mask, &physics, &main, &debris}, ""},
      {"debris before the motion field", {&stabilisation, &mask, &physics, &main, &debris, &motion},
       "pass 5 reads the motion field, which pass 6 publishes only after it"},
      {"debris without the effect image", {&stabilisation, &mask, &physics, &debris},
       "pass 4 reads the effect image, which no pass before it publishes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    const bool inOrder = pass_core::CheckFieldOrder(c.passes, {pass_core::kFrameInput}, &problem);
    EXPECT_EQ(inOrder, problem.empty());
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(FieldOrder, FiresPipelineIsInOrder) {
  effects::Fire fire;
  EXPECT_EQ(fire.PassOrderProblem(), "");
}

}  // namespace
