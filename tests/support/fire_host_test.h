// The one Fire fixture: Fire (or any effect) through plugMain as a host drives it, on a clock that
// follows the times the test sends, so frames are reproducible; either one instance of the
// fixture's own with an input texture and an output target of the picture's size, or only the GL
// context for a test that drives instances of its own (several, on hosts of their own).
#pragma once

#include <cstdlib>
#include <memory>

#include "effects/fire/fire.h"
#include "tests/framework/effect_host_fixture.h"
#include "tools/fxhost/demo_source.h"
#include "tools/fxhost/pixels.h"

// Any effect so driven; the input and output are made once the instance exists.
template <typename Effect>
class HostedEffectTest : public EffectHostTest<Effect> {
 protected:
  // Call from SetUp, then check HasFatalFailure before going on.
  void Start(int width, int height) {
    setenv("FX_HOST_CLOCK", "1", 1);
    EffectHostTest<Effect>::SetUp();
    if (this->HasFatalFailure()) return;
    ASSERT_TRUE(this->host_.instantiate(width, height));
    input_ = std::make_unique<fxhost::InputTexture>();
    output_ = std::make_unique<fxhost::OutputTarget>(width, height);
  }

  void TearDown() override {
    input_.reset();
    output_.reset();
    EffectHostTest<Effect>::TearDown();
  }

  std::unique_ptr<fxhost::InputTexture> input_;
  std::unique_ptr<fxhost::OutputTarget> output_;
};

class FireHostTest : public HostedEffectTest<effects::Fire> {
 protected:
  // The context and the clock, for a test that drives instances of its own.
  void SetUp() override {
    setenv("FX_HOST_CLOCK", "1", 1);
    EffectHostTest<effects::Fire>::SetUp();
  }
  // Instead of SetUp: the fixture's own instance, of this size.
  void StartFire(int width, int height) { Start(width, height); }

  // The demo performer at `seconds`, premultiplied, in a host-style texture.
  static void upload(fxhost::InputTexture& texture, double seconds, int width, int height) {
    fxhost::Image image = fxhost::demoFrame(seconds, width, height);
    fxhost::premultiply(&image);
    texture.upload(image);
  }
};
