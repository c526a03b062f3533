// Fire through plugMain as a host drives it, with an input texture and an output target of the
// picture's size, on a clock that follows the times the test sends, so frames are reproducible.
#pragma once

#include <cstdlib>
#include <memory>

#include "effects/fire/fire.h"
#include "tests/framework/effect_host_fixture.h"

class FireHostTest : public EffectHostTest<Fire> {
 protected:
  // Call from SetUp, then check HasFatalFailure before going on.
  void StartFire(int width, int height) {
    setenv("FX_HOST_CLOCK", "1", 1);
    EffectHostTest<Fire>::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(host_.instantiate(width, height));
    input_ = std::make_unique<fxhost::InputTexture>();
    output_ = std::make_unique<fxhost::OutputTarget>(width, height);
  }

  void TearDown() override {
    input_.reset();
    output_.reset();
    EffectHostTest<Fire>::TearDown();
  }

  std::unique_ptr<fxhost::InputTexture> input_;
  std::unique_ptr<fxhost::OutputTarget> output_;
};
