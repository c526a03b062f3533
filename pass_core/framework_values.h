// The framework's parameters as the passes see them: which one (FrameworkParam), the fixed
// default a pass reads when the effect did not declare it, and one frame's values. How the
// framework declares them to the host (names, ranges, option texts, descriptions) is the
// framework layer's table (framework/framework_parameters.h); the passes need none of it.
#pragma once

#include <array>
#include <cstddef>

namespace pass_core {

// In the order the host lists them, after the effect's own.
enum class FrameworkParam {
  MotionMode,
  Motion,
  MotionSens,
  MotionDecay,
  Studio3D,
  Debris,
  Collide,
  Ground,
  Material,
  EdgeSmooth,
  Inertia,
  Scope,
  MaskSource,
  LumaKey,
  RenderScale,
};
constexpr size_t kFrameworkParamCount = 15;

// The value a parameter is declared with, and what a pass reads when the effect did not declare
// it. Option parameters count their options from 0.
constexpr float DefaultOf(FrameworkParam id) {
  switch (id) {
    case FrameworkParam::MotionMode:
      return 0.0f;  // No Motion
    case FrameworkParam::Motion:
      return 1.0f;
    case FrameworkParam::MotionSens:
      return 0.6f;
    case FrameworkParam::MotionDecay:
      return 0.92f;
    case FrameworkParam::Studio3D:
      return 0.0f;
    case FrameworkParam::Debris:
      return 0.35f;
    case FrameworkParam::Collide:
      return 1.0f;
    case FrameworkParam::Ground:
      return 1.0f;
    case FrameworkParam::Material:
      return 0.0f;  // None
    case FrameworkParam::EdgeSmooth:
      return 0.8f;
    case FrameworkParam::Inertia:
      return 1.0f;
    case FrameworkParam::Scope:
      return 1.0f;  // Person
    case FrameworkParam::MaskSource:
      return 0.0f;  // Alpha
    case FrameworkParam::LumaKey:
      return 0.12f;
    case FrameworkParam::RenderScale:
      return 0.0f;  // Auto
  }
  return 0.0f;
}

// One value per framework parameter, indexed by FrameworkParam: what a frame's passes read. Starts
// at the fixed defaults, which is what a pass sees for a parameter the effect did not declare.
class FrameworkValues {
 public:
  FrameworkValues() {
    for (size_t i = 0; i < kFrameworkParamCount; ++i) values_[i] = DefaultOf(static_cast<FrameworkParam>(i));
  }
  float& operator[](FrameworkParam id) { return values_[static_cast<size_t>(id)]; }
  float operator[](FrameworkParam id) const { return values_[static_cast<size_t>(id)]; }

 private:
  std::array<float, kFrameworkParamCount> values_{};
};

}  // namespace pass_core
