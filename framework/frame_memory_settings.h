// Settings of the optional frame-memory services an effect switches on in its constructor.
#pragma once

namespace framework {

struct FrameMemorySettings {
  int historyCount = 0;  // past frames, 0 (off) to 4
  float historyScale = 0.5f;
  float historyInterval = 0.1f;  // seconds between captures
  bool stateOn = false;
  float stateScale = 1.0f;
  int stateIterations = 1;
  bool preOn = false;
  float preScale = 0.5f;
  float prePixelBudget = 1036800.0f;
  int preFixedWidth = 0;  // above 0: the pre-pass has exactly this size, in 32-bit floats
  int preFixedHeight = 0;
};

}  // namespace framework
