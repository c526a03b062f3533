/*
 * Creates the analysis targets as one group and decides when they must be made again. Ensure
 * returns at once while size and targets still fit; otherwise it rebuilds, clears the fields that
 * carry values between frames and records the new size last.
 */
#include "framework/field_targets.h"

#include "framework/pass_scope.h"

namespace fx {

// Motion targets count only while the motion field is on, so switching it on when they are missing
// rebuilds the whole group even at an unchanged size.
bool FieldTargets::complete(bool motionFieldOn) const {
  return rawA.Exists() && rawB.Exists() && smoothedMask.BothExist() && (!motionFieldOn || motion.BothExist()) &&
         physics.BothExist() && springVelocity.BothExist();
}

bool FieldTargets::Ensure(Size fieldSize, bool motionFieldOn, bool* recreated) {
  *recreated = false;
  if (fieldSize == size && complete(motionFieldOn)) return true;

  // Emptied before the first creation, so every early return below makes the next call try again.
  size = Size{};
  *recreated = true;
  ViewportRestore viewport;  // the clears below set their own
  const int w = fieldSize.width, h = fieldSize.height;
  rawA.Release();
  rawB.Release();
  if (!rawA.Create(w, h, GL_RGBA16F) || !rawB.Create(w, h, GL_RGBA16F) ||
      !smoothedMask.Recreate(w, h, GL_RGBA16F))
    return false;
  smoothedMask.RestartWarmup();

  // Temporal fields that integrate over frames start from zero, never from stale memory.
  if (motionFieldOn) {
    if (!motion.Recreate(w, h, GL_RGBA16F)) return false;
    ClearTarget(motion.targets[0]);
    ClearTarget(motion.targets[1]);
    motion.RestartWarmup();
  }
  if (!physics.Recreate(w, h, GL_RGBA16F) || !springVelocity.Recreate(w, h, GL_RGBA16F)) return false;
  for (int i = 0; i < 2; ++i) {
    ClearTarget(physics.targets[i]);
    ClearTarget(springVelocity.targets[i]);
  }
  physics.RestartWarmup();

  size = fieldSize;
  return true;
}

void FieldTargets::Release() {
  rawA.Release();
  rawB.Release();
  smoothedMask.Release();
  motion.Release();
  physics.Release();
  springVelocity.Release();
  size = Size{};
}

}  // namespace fx
