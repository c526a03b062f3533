/*
 * Readies passes before they draw: compiling programs, ensuring render targets, and walking the
 * pass list in order to verify field dependencies and hand out texture units. The two list walks
 * stop at the first failure and write `problem` only then.
 */
#include "pass_core/frame_pass.h"

#include "pass_core_shader_text.h"

namespace pass_core {

bool PassBuilder::Compile(gl_kit::ShaderProgram& program, const char* fragment) const {
  return program.Compile(PassVertexShader(), fragment, gl_kit::ScreenQuad::Attributes());
}

bool EnsurePassTargets(FramePass& pass, const FrameContext& frame, bool* fieldsRecreated) {
  TargetTable* table = pass.Targets();
  const size_t count = table ? pass.TargetsNeeded(frame) : 0;
  // A pass that needs nothing this frame succeeds here, leaving its table and `fieldsRecreated`
  // untouched.
  if (count == 0) return true;
  TargetTable::Result result = table->Ensure(frame.Sizes(), count);
  if (result == TargetTable::Result::Created && !pass.TargetsCreated(frame)) {
    table->Release();  // the next frame starts over
    result = TargetTable::Result::Failed;
  }
  if (!pass.TargetsRequired()) return true;
  // The flag is only ever raised, on failure as well as on creation, so one flag can gather
  // several passes; the caller clears it.
  if (result != TargetTable::Result::Kept) *fieldsRecreated = true;
  return result != TargetTable::Result::Failed;
}

bool CheckFieldOrder(const std::vector<FramePass*>& passes, FieldSet provided, std::string* problem) {
  FieldSet published = provided;
  for (size_t i = 0; i < passes.size(); ++i) {
    const FieldUse use = passes[i]->Fields();
    for (Field field : use.reads) {
      if (published.Has(field)) continue;
      *problem = "pass " + std::to_string(i + 1) + " reads " + field->name + ", which no pass before it publishes";
      // The search starts after the reader: a pass that reads what it writes itself still needs an
      // earlier publisher.
      for (size_t j = i + 1; j < passes.size(); ++j)
        if (passes[j]->Fields().writes.Has(field)) *problem += " (pass " + std::to_string(j + 1) + " does, after it)";
      return false;
    }
    // A field read only when made may be absent, but not made after its reader.
    for (Field field : use.readsIfMade) {
      if (published.Has(field)) continue;
      // A field that nobody publishes passes this check; only a later publisher is an error.
      for (size_t j = i + 1; j < passes.size(); ++j)
        if (passes[j]->Fields().writes.Has(field)) {
          *problem = "pass " + std::to_string(i + 1) + " reads " + field->name + ", which pass " +
                     std::to_string(j + 1) + " publishes only after it";
          return false;
        }
    }
    published |= use.writes;
  }
  return true;
}

bool AssignFieldUnits(const std::vector<FramePass*>& passes, TextureUnitAllocator& allocator, std::string* problem) {
  for (size_t i = 0; i < passes.size(); ++i)
    for (Field field : passes[i]->Fields().writes) {
      std::string why;
      // Fields without a sampler take no unit. Units assigned before a failure are not handed back
      // here.
      if (!field->sampler || allocator.Assign(field, &why)) continue;
      *problem = "pass " + std::to_string(i + 1) + " publishes " + field->name + " " + why;
      return false;
    }
  return true;
}

const char* PassVertexShader() { return pass_core::glsl::kPassVert; }

}  // namespace pass_core
