// Fire: sets the body in the picture on fire. Everything it adds is fixed in its constructor;
// rendering is the framework's.
#pragma once

#include "framework/fx_base.h"

class Fire final : public FXBase {
 public:
  Fire();
  ~Fire() override = default;
};
