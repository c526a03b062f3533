// Fire: sets the body in the picture on fire. Everything it adds is fixed in its constructor;
// rendering is the framework's.
#pragma once

#include "framework/fx_base.h"

namespace effects {

class Fire final : public framework::FXBase {
 public:
  Fire();
  ~Fire() override = default;
};

}  // namespace effects
