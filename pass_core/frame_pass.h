// One step of the frame. A pass owns its programs and render targets: it compiles the programs
// when the instance gets its GL context, declares its targets in one table, which the pipeline
// creates and resizes as frames need them, draws, and releases everything again. The pipeline
// keeps its passes in a list and calls them in the frame's fixed order; passes meet only through
// the fields they publish and read.
#pragma once

#include <string>
#include <vector>

#include "gl_kit/screen_quad.h"
#include "gl_kit/shader_program.h"
#include "pass_core/frame_context.h"
#include "pass_core/frame_fields.h"
#include "pass_core/sampler_table.h"
#include "pass_core/target_table.h"
#include "pass_core/texture_units.h"

namespace pass_core {

// What a pass gets to build its programs with.
class PassBuilder {
 public:
  // `fieldUnits`: the fields the pipeline's passes publish for effect programs, on their units.
  explicit PassBuilder(const gl_kit::ScreenQuad& quad, const FieldUnits& fieldUnits = {})
      : quad_(quad), fieldUnits_(fieldUnits) {}

  // Compiles an internal program: the framework's pass vertex stage (the quad's texture
  // coordinate as `uv`) with `fragment`.
  bool Compile(gl_kit::ShaderProgram& program, const char* fragment) const;
  const gl_kit::ScreenQuad& Quad() const { return quad_; }
  const FieldUnits& EffectFields() const { return fieldUnits_; }

 private:
  const gl_kit::ScreenQuad& quad_;
  FieldUnits fieldUnits_;
};

class FramePass {
 public:
  virtual ~FramePass() = default;

  // The fields the pass reads (published by passes before it) and those it publishes.
  virtual FieldUse Fields() const = 0;
  // Compiles the pass's programs; false ends the instantiation.
  virtual bool Initialise(const PassBuilder& builder) = 0;
  // The pass's render targets with their formats and size rules, declared to the pipeline, which
  // creates them before any pass draws (EnsurePassTargets) and again only when a rule gives a new
  // size; null for a pass without targets.
  virtual TargetTable* Targets() { return nullptr; }
  // How many of the table's first entries this frame needs; 0 leaves the table as it is (a pass
  // that does not draw this frame). `frame.demanded` holds what the passes after it read.
  virtual size_t TargetsNeeded(const FrameContext& frame) const {
    (void)frame;
    return kEveryTarget;
  }
  // Builds what the pass keeps on targets just created (framebuffers over them, a history
  // cleared); false gives the targets up until the next frame.
  virtual bool TargetsCreated(const FrameContext& frame) {
    (void)frame;
    return true;
  }
  // Whether the frame fails without the targets, as it does without an analysis field, whose new
  // targets also start the fields' history over; a pass that can go without skips or falls back.
  virtual bool TargetsRequired() const { return true; }
  // Whether the pass draws this frame, asked once its targets are ensured; a pass that does not
  // is skipped and asks for nothing it reads.
  virtual bool Wanted(const FrameContext& frame) const {
    (void)frame;
    return true;
  }
  // Draws the pass for this frame and publishes its results in `frame`.
  virtual void Run(FrameContext& frame) = 0;
  // Releases every GL object and forgets sizes and history.
  virtual void Release() = 0;
};

// Ensures the targets `pass` declares for this frame at this frame's sizes. False when a pass
// whose targets are required lost them; `fieldsRecreated` is set whenever such a pass's targets
// were not kept (its history is gone).
bool EnsurePassTargets(FramePass& pass, const FrameContext& frame, bool* fieldsRecreated);

// Whether every field a pass of `passes` reads is in `provided` or published by a pass before
// it; if not, `problem` names the pass's place, the field and what publishes it.
bool CheckFieldOrder(const std::vector<FramePass*>& passes, FieldSet provided, std::string* problem);

// Gives every field with a sampler that a pass of `passes` publishes its texture unit from
// `allocator`, in the order of the list; if one cannot have the unit it asks for, or none is
// left, `problem` names the pass's place, the field and why.
bool AssignFieldUnits(const std::vector<FramePass*>& passes, TextureUnitAllocator& allocator, std::string* problem);

// The vertex stage of the internal passes.
const char* PassVertexShader();

}  // namespace pass_core
