#include "pass_core/target_table.h"

namespace pass_core {

TargetTable& TargetTable::operator=(std::initializer_list<TargetEntry> entries) {
  entries_ = entries;
  base_ = Size{};
  count_ = 0;
  return *this;
}

TargetTable::Result TargetTable::Ensure(Size base, size_t count) {
  count = count < entries_.size() ? count : entries_.size();
  bool exist = base == base_ && count == count_ && !base.IsEmpty();
  for (size_t i = 0; i < count && exist; ++i)
    for (const gl_kit::RenderTarget* target : entries_[i].targets) exist = exist && (!target || target->Exists());
  if (exist) return Result::Kept;

  Release();
  for (size_t i = 0; i < count; ++i) {
    TargetEntry& entry = entries_[i];
    const Size size = entry.rule(base);
    for (gl_kit::RenderTarget* target : entry.targets) {
      if (target && !target->Create(size.width, size.height, entry.format)) {
        Release();
        return Result::Failed;
      }
    }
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

bool EnsureTargets(TargetTable& table, Size base, bool* recreated) {
  const TargetTable::Result result = table.Ensure(base);
  if (result != TargetTable::Result::Kept) *recreated = true;
  return result != TargetTable::Result::Failed;
}

}  // namespace pass_core
