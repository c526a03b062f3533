// A pass of the effect's own whose target follows a size rule the effect gives, in one file, as
// the README's walkthrough adds one: a table with one 32-bit float texel per 16 × 16 pixel cell of
// the picture the main pass draws, each texel holding its cell's column and row, published as
// "the cell table" for effect programs to read with texelFetch as `cellTable`.
#pragma once

#include "gl_kit/render_target.h"
#include "pass_core/frame_pass.h"
#include "pass_core/pass_scope.h"
#include "pass_core/target_table.h"

namespace walkthrough {

inline constexpr pass_core::FieldInfo kCellTableInfo{"the cell table", "cellTable"};
inline constexpr pass_core::Field kCellTable = &kCellTableInfo;

class CellTablePass : public pass_core::FramePass {
 public:
  static constexpr int kCellPixels = 16;
  // One texel per cell of the internal size, the last cells partly outside the picture.
  static pass_core::Size Cells(pass_core::Size picture) {
    return {(picture.width + kCellPixels - 1) / kCellPixels, (picture.height + kCellPixels - 1) / kCellPixels};
  }

  pass_core::FieldUse Fields() const override { return {{}, {kCellTable}}; }

  bool Initialise(const pass_core::PassBuilder& builder) override {
    quad_ = &builder.Quad();
    return builder.Compile(program_, kFragment);
  }

  pass_core::TargetTable* Targets() override { return &targets_; }

  void Run(pass_core::FrameContext& frame) override {
    pass_core::ProgramScope program(program_, frame.host);
    {
      pass_core::TargetScope target(table_, frame.host);
      quad_->Draw();
    }
    frame.fields.Publish(kCellTable, table_);
  }

  void Release() override {
    program_.Release();
    targets_.Release();
  }

  const gl_kit::RenderTarget& Table() const { return table_; }

 private:
  static constexpr const char* kFragment = R"(#version 410 core
out vec4 fragColor;
void main() { fragColor = vec4( floor( gl_FragCoord.xy ), 0.0, 1.0 ); }
)";

  const gl_kit::ScreenQuad* quad_ = nullptr;
  gl_kit::ShaderProgram program_;
  gl_kit::RenderTarget table_;
  pass_core::TargetTable targets_{
      {table_, GL_RGBA32F, pass_core::SizeRule(pass_core::SizeClass::Internal, 1.0f, 0.0f, Cells)}};
};

}  // namespace walkthrough
