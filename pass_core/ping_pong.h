// Two equal render targets a temporal pass alternates between: it reads the current one and
// writes the other, then the index flips. The warm-up counter, set to 2 whenever the history is
// lost, makes the pass ignore its history for two frames. A pass's target table creates and
// releases the pair.
#pragma once

#include "gl_kit/render_target.h"

namespace pass_core {

struct PingPong {
  gl_kit::RenderTarget targets[2];
  int index = 0;
  int warmup = 2;

  gl_kit::RenderTarget& Current() { return targets[index]; }
  gl_kit::RenderTarget& Next() { return targets[index ^ 1]; }
  const gl_kit::RenderTarget& Current() const { return targets[index]; }
  void Flip() { index ^= 1; }
  bool IsWarm() const { return warmup == 0; }
  void CoolDown() {
    if (warmup > 0) --warmup;
  }
  void RestartWarmup() { warmup = 2; }
  bool BothExist() const { return targets[0].Exists() && targets[1].Exists(); }
};

}  // namespace pass_core
