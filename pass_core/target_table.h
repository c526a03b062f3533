// The render targets of a pass with their formats and size rules, and the one path that creates
// them again when the size their rule gives changes. A pass declares its table next to its
// targets and hands it to the pipeline (FramePass::Targets), whose target step ensures it each
// frame before any pass draws; whatever a pass builds on its targets (framebuffers, clears) it
// does when the step reports them created.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "gl_kit/render_target.h"
#include "pass_core/frame_sizes.h"
#include "pass_core/ping_pong.h"

namespace pass_core {

// A count of entries that means all of a table's.
constexpr size_t kEveryTarget = static_cast<size_t>(-1);

// One target or ping-pong pair of a table; by default at the field's size.
struct TargetEntry {
  TargetEntry(gl_kit::RenderTarget& target, GLenum internalFormat, SizeRule sizeRule = {})
      : targets{&target, nullptr}, format(internalFormat), rule(sizeRule) {}
  TargetEntry(PingPong& ping, GLenum internalFormat, SizeRule sizeRule = {})
      : targets{&ping.targets[0], &ping.targets[1]}, pair(&ping), format(internalFormat), rule(sizeRule) {}

  gl_kit::RenderTarget* targets[2];
  PingPong* pair = nullptr;
  GLenum format;
  SizeRule rule;
};

class TargetTable {
 public:
  enum class Result { Kept, Created, Failed };

  TargetTable() = default;
  TargetTable(std::initializer_list<TargetEntry> entries) : entries_(entries) {}
  // For a pass that knows its targets' formats and rules only once its services are set up;
  // nothing may have been created yet.
  TargetTable& operator=(std::initializer_list<TargetEntry> entries);
  // The entries point into the pass that owns the table.
  TargetTable(const TargetTable&) = delete;
  TargetTable& operator=(const TargetTable&) = delete;

  // Keeps the targets when the first `count` entries exist at their rules' sizes for `sizes`.
  // Otherwise releases every entry and creates the first `count` again, restarting the warm-up of
  // each pair; a failure keeps nothing, and the next call tries again.
  Result Ensure(const FrameSizes& sizes, size_t count);
  Result Ensure(const FrameSizes& sizes) { return Ensure(sizes, entries_.size()); }
  // Releases every entry and forgets the size.
  void Release();

  // The size of the first entry's class at the last complete creation (the field's size for a
  // field pass); empty while the targets are not usable.
  Size Base() const { return base_; }

 private:
  std::vector<TargetEntry> entries_;
  Size base_;
  size_t count_ = 0;
};

}  // namespace pass_core
