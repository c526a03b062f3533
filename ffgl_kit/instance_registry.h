// The instances this library handed to the host. A host that passes any other pointer (null, a
// stale one after de-instantiate, garbage) gets a failure instead of a crash.
#pragma once

#include <vector>

#include "ffgl_kit/ffgl_plugin.h"

namespace ffgl_kit {

class InstanceRegistry {
 public:
  void Add(CFFGLPlugin* instance) { live_.push_back(instance); }
  void Remove(CFFGLPlugin* instance);
  // The live instance at this address, or null. Compares addresses only; never dereferences.
  CFFGLPlugin* Find(const void* instance) const;

 private:
  std::vector<CFFGLPlugin*> live_;
};

}  // namespace ffgl_kit
