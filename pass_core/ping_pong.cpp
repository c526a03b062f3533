/*
 * Creates both targets of the pair or neither: a failure on either one releases whatever the other
 * already holds.
 */
#include "pass_core/ping_pong.h"

namespace pass_core {

bool PingPong::Recreate(int width, int height, GLenum internalFormat) {
  Release();
  if (targets[0].Create(width, height, internalFormat) && targets[1].Create(width, height, internalFormat))
    return true;
  Release();
  return false;
}

void PingPong::Release() {
  targets[0].Release();
  targets[1].Release();
}

}  // namespace pass_core
