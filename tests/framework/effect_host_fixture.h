// A GL test fixture that registers a test effect as the library's plugin, so the test drives it
// through plugMain exactly as a host drives Fire, with the state contract checked on every call.
// Fire's registration is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ffgl_kit/plugin_info.h"
#include "framework/fx_base.h"
#include "host/plugin_registration.h"
#include "tests/ffgl_kit/plugin_entry_calls.h"
#include "tests/support/live_gl_objects.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/plugin_host.h"


// Passes its input through the whole framework unchanged.
class PassThroughEffect : public framework::FXBase {
 public:
  PassThroughEffect() {
    SetupFX("void main() { fragColor = texture( inputTexture, i_uv ); }\n", false, 0, 0);
  }
};

template <typename Effect>
class EffectHostTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUpWith(&ffgl_kit::CreateInstance<Effect>); }

  // The context, and the effect `factory` makes registered as the library's plugin.
  void SetUpWith(ffgl_kit::PluginFactory factory) {
    std::string error;
    context_ = fxhost::GLContext::create(&error);
    ASSERT_TRUE(context_) << error;
    ffgl_kit::PluginRegistration registration = host::RuvoFireRegistration();
    registration.factory = factory;
    ffgl_kit::RegisterPlugin(registration);
    entry::call(ffgl_kit::kDeinitialise);  // the next query builds a prototype of the test effect
  }

  void TearDown() override {
    if (host_.instance()) host_.deinstantiate();
    host_.deinitialise();
    EXPECT_TRUE(host_.errors().empty()) << host_.errors().front();
    ffgl_kit::RegisterPlugin(host::RuvoFireRegistration());
  }

  // The instance as the framework object it is (the tests run the plugin in-process).
  Effect& effect() { return *dynamic_cast<Effect*>(static_cast<ffgl_kit::CFFGLPlugin*>(host_.instance())); }

  bool setParameter(const char* name, float value) {
    for (uint32_t i = 0; i < effect().GetNumParams(); ++i)
      if (effect().GetParam(i)->GetName() == name) return host_.setParameter(i, value);
    ADD_FAILURE() << "no parameter " << name;
    return false;
  }

  bool process(const fxhost::InputTexture& input, const fxhost::OutputTarget& output, int viewportWidth,
               int viewportHeight) {
    return host_.processFrame(input.handle(), static_cast<uint32_t>(input.width()),
                              static_cast<uint32_t>(input.height()), static_cast<uint32_t>(input.hardwareWidth()),
                              static_cast<uint32_t>(input.hardwareHeight()), output.framebuffer(),
                              static_cast<uint32_t>(viewportWidth), static_cast<uint32_t>(viewportHeight));
  }

  std::unique_ptr<fxhost::GLContext> context_;
  fxhost::PluginHost host_{&plugMain};
};
