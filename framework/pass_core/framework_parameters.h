// The framework's parameters as one table: name, kind, range or options, default and the
// condition under which the framework declares each. Declaration, lookup and the fixed default a
// pass reads when an effect did not declare the parameter all come from here.
#pragma once

#include <cstddef>

namespace fx {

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

enum class ParamKind { Range, Option };

// When the framework declares a parameter.
enum class ParamCondition {
  Always,
  MotionIsTheFrameworks,  // unless the effect declares Motion_Sens itself and runs its own motion
  Make3D,                 // only when the effect asks for the Studio 3D stage
};

// The scope kinds an effect's set-up may ask for; they pick the defaults of Scope and Mask_Source.
enum ScopeKind { kScopePerson = 0, kScopeLumaKey = 1, kScopeFullFrame = 2 };

struct FrameworkParamDescriptor {
  FrameworkParam id;
  const char* name;
  ParamKind kind;
  float defaultValue;  // also what passes read when the effect did not declare it
  float minimum, maximum;
  const char* const* options;  // option texts for ParamKind::Option, else null
  int optionCount;
  ParamCondition condition;
  // Scope and Mask_Source: the default for the luma-key and full-frame scope kinds.
  float lumaKeyDefault, fullFrameDefault;
};

namespace detail {
inline constexpr const char* kMotionModes[] = {"No Motion", "Motion"};
inline constexpr const char* kMaterials[] = {"None",  "Auto",  "Fragment", "Solid",     "Leaf Paper", "Water",
                                             "Viscous", "Gas Fire", "Light", "Sparks", "Sand Dust", "Digital"};
inline constexpr const char* kScopes[] = {"Full Frame", "Person"};
inline constexpr const char* kMaskSources[] = {"Alpha (RuvoAlpha)", "Luma Key"};
inline constexpr const char* kRenderScales[] = {"Auto", "Full", "75%", "50%"};

constexpr FrameworkParamDescriptor range(FrameworkParam id, const char* name, float value, float lo, float hi,
                                         ParamCondition condition = ParamCondition::Always) {
  return {id, name, ParamKind::Range, value, lo, hi, nullptr, 0, condition, value, value};
}
template <size_t N>
constexpr FrameworkParamDescriptor option(FrameworkParam id, const char* name, const char* const (&texts)[N],
                                          float value, ParamCondition condition = ParamCondition::Always,
                                          float lumaKeyValue = -1.0f, float fullFrameValue = -1.0f) {
  return {id,      name, ParamKind::Option, value, 0.0f, static_cast<float>(N - 1), texts, static_cast<int>(N),
          condition, lumaKeyValue < 0.0f ? value : lumaKeyValue, fullFrameValue < 0.0f ? value : fullFrameValue};
}
}  // namespace detail

// In the order the host lists them, after the effect's own.
inline constexpr FrameworkParamDescriptor kFrameworkParams[kFrameworkParamCount] = {
    detail::option(FrameworkParam::MotionMode, "Motion_Mode", detail::kMotionModes, 0.0f,
                   ParamCondition::MotionIsTheFrameworks),
    detail::range(FrameworkParam::Motion, "Motion", 1.0f, 0.0f, 1.0f, ParamCondition::MotionIsTheFrameworks),
    detail::range(FrameworkParam::MotionSens, "Motion_Sens", 0.6f, 0.0f, 1.0f, ParamCondition::MotionIsTheFrameworks),
    detail::range(FrameworkParam::MotionDecay, "Motion_Decay", 0.92f, 0.0f, 0.99f,
                  ParamCondition::MotionIsTheFrameworks),
    detail::range(FrameworkParam::Studio3D, "Studio_3D", 0.0f, 0.0f, 1.0f, ParamCondition::Make3D),
    detail::range(FrameworkParam::Debris, "Debris", 0.35f, 0.0f, 1.0f),
    detail::range(FrameworkParam::Collide, "Collide", 1.0f, 0.0f, 1.0f),
    detail::range(FrameworkParam::Ground, "Ground", 1.0f, 0.0f, 1.0f),
    detail::option(FrameworkParam::Material, "Material", detail::kMaterials, 0.0f),
    detail::range(FrameworkParam::EdgeSmooth, "Edge_Smooth", 0.8f, 0.0f, 1.0f),
    detail::range(FrameworkParam::Inertia, "Inertia", 1.0f, 0.0f, 2.0f),
    // "Person" by default; "Full Frame" for an effect that treats the whole picture as the body.
    detail::option(FrameworkParam::Scope, "Scope", detail::kScopes, 1.0f, ParamCondition::Always, 1.0f, 0.0f),
    // Alpha by default; the luma key for an effect meant for pictures without alpha.
    detail::option(FrameworkParam::MaskSource, "Mask_Source", detail::kMaskSources, 0.0f, ParamCondition::Always,
                   1.0f, 0.0f),
    detail::range(FrameworkParam::LumaKey, "Luma_Key", 0.12f, 0.0f, 1.0f),
    detail::option(FrameworkParam::RenderScale, "Render_Scale", detail::kRenderScales, 0.0f),
};

constexpr const FrameworkParamDescriptor& Describe(FrameworkParam id) {
  return kFrameworkParams[static_cast<size_t>(id)];
}
constexpr float DefaultOf(FrameworkParam id) { return Describe(id).defaultValue; }

}  // namespace fx
