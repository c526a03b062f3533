/*
 * Finds and removes live plugin instances by comparing addresses one after another; removing an
 * address that is not listed changes nothing.
 */
#include "ffgl_kit/instance_registry.h"

#include <algorithm>

namespace ffgl_kit {

void InstanceRegistry::Remove(CFFGLPlugin* instance) {
  live_.erase(std::remove(live_.begin(), live_.end(), instance), live_.end());
}

CFFGLPlugin* InstanceRegistry::Find(const void* instance) const {
  if (!instance) return nullptr;
  for (CFFGLPlugin* live : live_)
    if (live == instance) return live;
  return nullptr;
}

}  // namespace ffgl_kit
