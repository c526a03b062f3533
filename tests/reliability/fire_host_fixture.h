// The reliability tests' host: Fire driven in-process through plugMain by the headless host (every
// call checked for GL errors and the state contract), the demo performer as input, and a float
// output target, where an invalid premultiplied pixel shows as it is instead of clamped to 0..1.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gl_kit/gl.h"
#include "tests/ffgl_kit/plugin_entry_calls.h"
#include "tests/support/fire_host_test.h"
#include "tests/support/float_target.h"
#include "tools/fxhost/demo_source.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/pixels.h"
#include "tools/fxhost/plugin_host.h"

namespace reliability {

// The first texel that is not a valid premultiplied colour (finite, 0 <= colour <= alpha <= 1),
// described; empty when all are valid.
inline std::string FirstInvalidTexel(const std::vector<float>& texels, int width) {
  const float slack = 1e-5f;
  for (size_t i = 0; i < texels.size(); i += 4) {
    const float* t = &texels[i];
    const float a = t[3];
    bool valid = std::isfinite(a) && a >= 0.0f && a <= 1.0f + slack;
    for (int c = 0; c < 3; ++c) valid = valid && std::isfinite(t[c]) && t[c] >= 0.0f && t[c] <= a + slack;
    if (!valid) {
      const size_t texel = i / 4;
      return "texel (" + std::to_string(texel % static_cast<size_t>(width)) + ", " +
             std::to_string(texel / static_cast<size_t>(width)) + ") = (" + std::to_string(t[0]) + ", " +
             std::to_string(t[1]) + ", " + std::to_string(t[2]) + ", " + std::to_string(t[3]) + ")";
    }
  }
  return "";
}

// Mean absolute difference over all channels.
inline double MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
  double sum = 0.0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::fabs(static_cast<double>(a[i]) - b[i]);
  return a.empty() ? 0.0 : sum / static_cast<double>(a.size());
}

// One Fire instance on its own host object; several may share the context.
class FireInstance {
 public:
  FireInstance() : host_(&plugMain) {}
  ~FireInstance() {
    if (host_.instance()) host_.deinstantiate();
  }

  bool instantiate(int width, int height) {
    host_.initialise();
    return host_.instantiate(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  }

  fxhost::PluginHost& host() { return host_; }

  bool set(const std::string& name, float value) {
    if (parameters_.empty()) parameters_ = host_.parameters();
    for (const fxhost::ParameterInfo& p : parameters_)
      if (p.name == name) return host_.setParameter(p.index, value);
    ADD_FAILURE() << "no parameter " << name;
    return false;
  }

  const std::vector<fxhost::ParameterInfo>& parameters() {
    if (parameters_.empty()) parameters_ = host_.parameters();
    return parameters_;
  }

  // One frame at `seconds` from `input` into `framebuffer`, the viewport being the target's size.
  bool frame(double seconds, const fxhost::InputTexture& input, GLuint framebuffer, int width, int height) {
    host_.setTime(seconds);
    return host_.processFrame(input.handle(), static_cast<uint32_t>(input.width()),
                              static_cast<uint32_t>(input.height()), static_cast<uint32_t>(input.hardwareWidth()),
                              static_cast<uint32_t>(input.hardwareHeight()), framebuffer,
                              static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  }

  // Contract violations and GL errors seen so far, joined; empty when there were none.
  std::string errors() const {
    std::string joined;
    for (const std::string& e : host_.errors()) joined += e + "\n";
    return joined;
  }

 private:
  fxhost::PluginHost host_;
  std::vector<fxhost::ParameterInfo> parameters_;
};

// Reliability tests drive their own FireInstance objects on the one Fire fixture's context.
using ::FireHostTest;

}  // namespace reliability
