// The render targets of a pass with their formats and size rules, and the one path that creates
// them again when the size they follow changes. A pass declares its table next to its targets and
// asks it each frame; whatever a pass builds on its targets (framebuffers, clears) it does when
// the table reports them created.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "gl_kit/render_target.h"
#include "pass_core/frame_sizes.h"
#include "pass_core/ping_pong.h"

namespace pass_core {

// A target's size from the size its pass goes by (the field, the internal size, a budgeted
// viewport size); captureless lambdas convert to it.
using SizeRule = Size (*)(Size base);
inline Size SameSize(Size base) { return base; }

// One target or ping-pong pair of a table.
struct TargetEntry {
  TargetEntry(gl_kit::RenderTarget& target, GLenum internalFormat, SizeRule sizeRule = SameSize)
      : targets{&target, nullptr}, format(internalFormat), rule(sizeRule) {}
  TargetEntry(PingPong& ping, GLenum internalFormat, SizeRule sizeRule = SameSize)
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
  // For a pass that knows its targets' formats only once its services are set up; nothing may
  // have been created yet.
  TargetTable& operator=(std::initializer_list<TargetEntry> entries);
  // The entries point into the pass that owns the table.
  TargetTable(const TargetTable&) = delete;
  TargetTable& operator=(const TargetTable&) = delete;

  // Keeps the targets when the first `count` entries exist at `base`. Otherwise releases every
  // entry and creates the first `count` again at their rules' sizes, restarting the warm-up of
  // each pair; a failure keeps nothing, and the next call tries again.
  Result Ensure(Size base, size_t count);
  Result Ensure(Size base) { return Ensure(base, entries_.size()); }
  // Releases every entry and forgets the size.
  void Release();

  // The base size of the last complete creation; empty while the targets are not usable.
  Size Base() const { return base_; }

 private:
  std::vector<TargetEntry> entries_;
  Size base_;
  size_t count_ = 0;
};

// For a pass with nothing to build on its targets: false when they could not be created, with
// `recreated` set whenever they were not kept (the pass's history is lost).
bool EnsureTargets(TargetTable& table, Size base, bool* recreated);

}  // namespace pass_core
