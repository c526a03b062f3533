// A table of the effect's own: one 32-bit float texel per cell of a grid the effect lays over the
// picture, filled once a frame by a function of the effect's text and published as a field that
// the main pass reads with texelFetch. For work that depends only on a cell and the time, which
// every pixel of the cell would otherwise repeat.
#pragma once

#include <string>

#include "framework/effect_function_pass.h"
#include "pass_core/kept_uniform.h"
#include "pass_core/target_table.h"

namespace framework {

// What an effect asks for: the field it publishes (with the sampler the main pass reads it
// through), the effect function that fills a texel, `vec4 fill( ivec2 texel, ivec2 tableSize )`,
// and the table's size from the internal size.
struct EffectTable {
  pass_core::Field field;
  const char* fill;
  pass_core::SizeRule::Derive size;
};

class EffectTablePass : public EffectFunctionPass {
 public:
  // `effect` completes the program text and sends its uniforms; `text` is the assembled table
  // program. Both outlive the pass.
  EffectTablePass(const EffectTable& table, const ffgl_kit::Plugin& effect, const std::string& text);

  pass_core::FieldUse Fields() const override { return {{}, {table_.field}, readable_}; }
  bool Initialise(const pass_core::PassBuilder& builder) override;
  // Filled anew every frame, so a new table loses nothing.
  pass_core::TargetTable* Targets() override { return &targets_; }
  bool TargetsRequired() const override { return false; }
  // Refuses the frame when the table could not be made: the main program would read whatever
  // the host left on the table's unit.
  void Run(pass_core::FrameContext& frame) override;
  void Release() override;

  const gl_kit::RenderTarget& Table() const { return target_; }

 private:
  const EffectTable table_;
  GLint tableSizeLocation_ = -1;
  pass_core::KeptUniform tableSize_;  // changes only with the table
  gl_kit::RenderTarget target_;
  pass_core::TargetTable targets_;
};

}  // namespace framework
