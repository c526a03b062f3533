// The framework's parameters as the host sees them, in one table: name, kind, range or options,
// what each does, the condition under which the framework declares each, and the defaults the
// scope kinds pick. The passes know the parameters only by FrameworkParam and their fixed
// defaults (pass_core/framework_values.h), which the table declares them with.
#pragma once

#include <cstddef>

#include "debris/material_presets.h"
#include "pass_core/framework_values.h"

namespace framework {

using pass_core::FrameworkParam;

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
  float defaultValue;  // the fixed default the passes read when the effect did not declare it
  float minimum, maximum;
  const char* const* options;  // option texts for ParamKind::Option, else null
  int optionCount;
  ParamCondition condition;
  // Scope and Mask_Source: the default for the luma-key and full-frame scope kinds.
  float lumaKeyDefault, fullFrameDefault;
  const char* description;  // one plain line for the people who play it
};

namespace detail {
inline constexpr const char* kMotionModes[] = {"No Motion", "Motion"};
inline constexpr const char* kScopes[] = {"Full Frame", "Person"};
inline constexpr const char* kMaskSources[] = {"Alpha (RuvoAlpha)", "Luma Key"};
inline constexpr const char* kRenderScales[] = {"Auto", "Full", "75%", "50%"};

constexpr FrameworkParamDescriptor range(FrameworkParam id, const char* name, float lo, float hi,
                                         const char* description,
                                         ParamCondition condition = ParamCondition::Always) {
  const float value = pass_core::DefaultOf(id);
  return {id, name, ParamKind::Range, value, lo, hi, nullptr, 0, condition, value, value, description};
}
template <size_t N>
constexpr FrameworkParamDescriptor option(FrameworkParam id, const char* name, const char* const (&texts)[N],
                                          const char* description,
                                          ParamCondition condition = ParamCondition::Always,
                                          float lumaKeyValue = -1.0f, float fullFrameValue = -1.0f) {
  const float value = pass_core::DefaultOf(id);
  return {id, name, ParamKind::Option, value, 0.0f, static_cast<float>(N - 1), texts, static_cast<int>(N), condition,
          lumaKeyValue < 0.0f ? value : lumaKeyValue, fullFrameValue < 0.0f ? value : fullFrameValue, description};
}
}  // namespace detail

// In the order the host lists them, after the effect's own: FrameworkParam's order.
inline constexpr FrameworkParamDescriptor kFrameworkParams[pass_core::kFrameworkParamCount] = {
    detail::option(FrameworkParam::MotionMode, "Motion_Mode", detail::kMotionModes,
                   "Motion shows the effect only where something moves, the rest fading back to the input; "
                   "No Motion shows it everywhere",
                   ParamCondition::MotionIsTheFrameworks),
    detail::range(FrameworkParam::Motion, "Motion", 0.0f, 1.0f,
                  "With Motion Mode on, how fully the still parts return to the untouched input",
                  ParamCondition::MotionIsTheFrameworks),
    detail::range(FrameworkParam::MotionSens, "Motion_Sens", 0.0f, 1.0f,
                  "How small a movement still counts as motion, for Motion Mode and for where debris breaks off",
                  ParamCondition::MotionIsTheFrameworks),
    detail::range(FrameworkParam::MotionDecay, "Motion_Decay", 0.0f, 0.99f,
                  "How long a place counts as moving after the movement has stopped",
                  ParamCondition::MotionIsTheFrameworks),
    detail::range(FrameworkParam::Studio3D, "Studio_3D", 0.0f, 1.0f,
                  "Lights the picture like a studio shot of a 3D shape: relief, highlights and shade from "
                  "the body's outline",
                  ParamCondition::Make3D),
    detail::range(FrameworkParam::Debris, "Debris", 0.0f, 1.0f,
                  "How much breaks off where the body moves fast; nothing unless Material is other than None"),
    detail::range(FrameworkParam::Collide, "Collide", 0.0f, 1.0f,
                  "How hard debris bounces off the moving body, the floor and the sides of the frame"),
    detail::range(FrameworkParam::Ground, "Ground", 0.0f, 1.0f,
                  "Above 0.5 the bottom of the frame is a floor that debris lands and rests on; below, "
                  "pieces fall out of the picture"),
    // The options are debris's: its presets' names after None and Auto.
    detail::option(FrameworkParam::Material, "Material", debris::kMaterialOptions,
                   "What breaks off: None for no debris, Auto for the effect's own choice (Gas Fire for Fire), "
                   "or one of the ten materials"),
    detail::range(FrameworkParam::EdgeSmooth, "Edge_Smooth", 0.0f, 1.0f,
                  "How much flicker of the body's edges is calmed from frame to frame, for a noisy key; 0 "
                  "takes every frame as it comes"),
    detail::range(FrameworkParam::Inertia, "Inertia", 0.0f, 2.0f,
                  "How much the effect lags behind the moving body and overshoots it when it stops; 0 keeps "
                  "it on the body"),
    // "Person" by default; "Full Frame" for an effect that treats the whole picture as the body.
    detail::option(FrameworkParam::Scope, "Scope", detail::kScopes,
                   "Person takes the body from Mask Source; Full Frame makes the whole picture the body",
                   ParamCondition::Always, 1.0f, 0.0f),
    // Alpha by default; the luma key for an effect meant for pictures without alpha.
    detail::option(FrameworkParam::MaskSource, "Mask_Source", detail::kMaskSources,
                   "Where the body comes from: Alpha takes the input's alpha channel (a performer keyed on "
                   "transparency), Luma Key everything brighter than Luma Key",
                   ParamCondition::Always, 1.0f, 0.0f),
    detail::range(FrameworkParam::LumaKey, "Luma_Key", 0.0f, 1.0f,
                  "With Mask Source on Luma Key, the brightness above which the picture counts as body"),
    detail::option(FrameworkParam::RenderScale, "Render_Scale", detail::kRenderScales,
                   "The effect's internal resolution: Auto keeps the output's up to about 4K and lowers it "
                   "beyond; Full, 75% and 50% trade detail for speed"),
};

// Describe looks a parameter up by its place, so the rows must follow FrameworkParam.
constexpr bool RowsFollowTheIds() {
  for (size_t i = 0; i < pass_core::kFrameworkParamCount; ++i)
    if (kFrameworkParams[i].id != static_cast<FrameworkParam>(i)) return false;
  return true;
}
static_assert(RowsFollowTheIds(), "kFrameworkParams must list the parameters in FrameworkParam's order");

constexpr const FrameworkParamDescriptor& Describe(FrameworkParam id) {
  return kFrameworkParams[static_cast<size_t>(id)];
}

}  // namespace framework
