// A step of the frame that FXBase draws itself (the effect's hook once the fields are ready, the
// main pass), as a pass of the same list as the analysis passes, frame memory and debris.
#pragma once

#include <functional>
#include <utility>

#include "pass_core/frame_pass.h"

namespace framework {

class CallStage : public pass_core::FramePass {
 public:
  using Step = std::function<void(pass_core::FrameContext&)>;

  CallStage(pass_core::FieldUse use, Step step) : use_(use), step_(std::move(step)) {}

  pass_core::FieldUse Fields() const override { return use_; }
  bool Initialise(const pass_core::PassBuilder&) override { return true; }
  void Run(pass_core::FrameContext& frame) override { step_(frame); }
  void Release() override {}

 private:
  pass_core::FieldUse use_;
  Step step_;
};

}  // namespace framework
