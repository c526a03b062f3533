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
#include "fields/motion_field.h"
#include "fields/physics_field.h"
#include "fields/soft_mask_windows.h"
#include "fields/stabilisation_chain.h"

namespace {

TEST(FieldOrder, AReaderBeforeItsWriterFailsAtSetUp) {
  fields::StabilisationChain stabilisation;
  fields::MaskFieldPass mask;
  fields::MotionFieldPass motion;
  fields::PhysicsFieldPass physics;
  fields::BodyInertiaPass inertia;
  fields::SoftMaskWindowsPass windows;
  debris::DebrisSystem debris;  // reads the motion field when there is one
  const struct {
    const char* what;
    std::vector<pass_core::FramePass*> passes;
    const char* problem;  // empty: the order holds
  } cases[] = {
      {"the pipeline's order", {&stabilisation, &mask, &motion, &physics, &inertia, &windows}, ""},
      {"physics before the mask field", {&stabilisation, &physics, &mask},
       "pass 2 reads the mask field, which no pass before it publishes (pass 3 does, after it)"},
      {"inertia with no mask field at all", {&stabilisation, &inertia},
       "pass 2 reads the mask field, which no pass before it publishes"},
      {"debris without a motion field", {&stabilisation, &mask, &physics, &debris}, ""},
      {"debris before the motion field", {&stabilisation, &mask, &physics, &debris, &motion},
       "pass 4 reads the motion field, which pass 5 publishes only after it"},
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
