// What the passes that draw an effect program (pre-pass, state, main) share: they read, through
// the program, every field with a sampler that the passes before them publish, so the list sets
// their reads once it knows the passes in front of them.
#pragma once

#include "pass_core/frame_pass.h"

namespace framework {

class EffectProgramPass : public pass_core::FramePass {
 public:
  // The fields effect programs may sample that passes before this one publish.
  void SetReadableFields(pass_core::FieldSet fields) { readable_ = fields; }

 protected:
  pass_core::FieldSet readable_;
};

}  // namespace framework
