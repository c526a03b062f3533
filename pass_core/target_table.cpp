/*
 * Keeps a pass's render targets in step with the frame size. Ensure compares what exists with what
 * the rules ask for and rebuilds the set on a mismatch; the base size and count it stores on
 * success are what the next call compares against.
 */
#include "pass_core/target_table.h"

namespace pass_core {

TargetTable& TargetTable::operator=(std::initializer_list<TargetEntry> entries) {
  entries_ = entries;
  base_ = Size{};
  count_ = 0;
  return *this;
}

TargetTable::Result TargetTable::Ensure(const FrameSizes& sizes, size_t count) {
  // Also cuts kEveryTarget, the largest size_t, down to the table's length.
  count = count < entries_.size() ? count : entries_.size();
  const Size base = count > 0 ? ClassSize(entries_[0].rule, sizes) : Size{};
  bool kept = count == count_ && !base.IsEmpty() && base == base_;
  for (size_t i = 0; i < count && kept; ++i) {
    const Size size = TargetSize(entries_[i].rule, sizes);
    for (const gl_kit::RenderTarget* target : entries_[i].targets)
      kept = kept && (!target || (target->Exists() && target->GetWidth() == size.width &&
                                  target->GetHeight() == size.height));
  }
  if (kept) return Result::Kept;

  // Releasing all entries, not just the first `count`, leaves no leftovers when fewer are wanted.
  Release();
  for (size_t i = 0; i < count; ++i) {
    TargetEntry& entry = entries_[i];
    const Size size = TargetSize(entry.rule, sizes);
    for (gl_kit::RenderTarget* target : entry.targets) {
      if (target && !target->Create(size.width, size.height, entry.format)) {
        Release();
        return Result::Failed;
      }
    }
    // The pair's old history went with its old targets.
    if (entry.pair) entry.pair->RestartWarmup();
  }
  base_ = base;
  count_ = count;
  return Result::Created;
}

void TargetTable::Release() {
  for (TargetEntry& entry : entries_)
    for (gl_kit::RenderTarget* target : entry.targets)
      if (target) target->Release();
  base_ = Size{};
  count_ = 0;
}

}  // namespace pass_core
