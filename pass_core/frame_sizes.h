// The size rules of the framework's render targets and the render scale. Pure arithmetic, so the
// rules can be checked as tables; every target is recreated only when its rule yields a new size.
#pragma once

#include <type_traits>

namespace pass_core {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size& other) const { return width == other.width && height == other.height; }
  bool operator!=(const Size& other) const { return !(*this == other); }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// Analysis fields are 480 texels wide, whatever the output size, so their cost is fixed. Their
// height follows the plugin viewport's aspect up to 1440 rows (1:3, taller than any screen);
// taller viewports keep 1440 rows and narrow the width instead, at least 16 texels, so a sliver of a
// viewport neither exceeds the GL's texture limit nor costs seconds a frame.
constexpr int kFieldWidth = 480;
constexpr int kFieldLongestSide = 1440;

// Rounds half away from zero.
int RoundHalfAway(double value);

// The field size for the plugin viewport the host gave at instantiation or resize.
Size FieldSize(int pluginWidth, int pluginHeight);

// The render scale for the Render_Scale option (its value rounded: 0 Auto, 1 Full, 2 75%, 3 50%)
// and the host viewport. Auto keeps full resolution up to about 9.8 million pixels and renders
// about 3840 × 2160 worth of pixels above that.
float RenderScale(int renderScaleOption, int viewportWidth, int viewportHeight);

// The internal size the main pass draws at: the viewport scaled, at least 16 × 16.
Size InternalSize(int viewportWidth, int viewportHeight, float scale);

// The pre-pass size: the internal size times the pre scale, never below 720 rows while the
// internal size has more (and not reduced at all below that), bounded by the pixel budget;
// a fixed size, when given, replaces the rule.
Size PreSize(int viewportWidth, int viewportHeight, float renderScale, float preScale, float pixelBudget,
             Size fixedSize);

// State and history sizes: the host viewport times the scale, at least 8 × 8, bounded by
// 1920 × 1080 worth of pixels.
constexpr float kViewportBudget = 1920.0f * 1080.0f;
Size BudgetedViewportSize(int viewportWidth, int viewportHeight, float scale);

// The sizes one frame's targets follow.
struct FrameSizes {
  Size field;
  Size internal;
  Size host;   // the host's viewport
  Size input;  // the input texture's allocated size
  float renderScale = 1.0f;
};

// What a target's size follows.
enum class SizeClass {
  Field,         // the analysis fields' size
  Internal,      // the size the main pass draws at; scaled down it keeps at least 720 rows
                 // (smaller outputs keep their full size) and stays within the budget
  HostBudgeted,  // the host viewport times the scale, at least 8 × 8, within the budget
  Input,         // the input texture's allocated size, at most the internal size below full scale
  HostInput,     // the input texture's allocated size at every scale: what the host hands over
  Absolute,      // a fixed size, whatever the frame
};

// A target's size rule as data: its class with a scale and a pixel budget (0: none), or a fixed
// size; `derive`, when given, turns the class's size into the target's (blocks of it, a margin
// around it, one texel per cell of it).
struct SizeRule {
  using Derive = Size (*)(Size);

  constexpr SizeRule(SizeClass ofClass = SizeClass::Field, float scaledBy = 1.0f, float pixelBudget = 0.0f,
                     Derive derived = nullptr)
      : sizeClass(ofClass), scale(scaledBy), budget(pixelBudget), derive(derived) {}
  // Derived from the field's size: a function or a captureless lambda.
  template <class F, class = std::enable_if_t<std::is_convertible_v<F, Derive>>>
  constexpr SizeRule(F fromField) : derive(fromField) {}
  static constexpr SizeRule Fixed(Size size) {
    SizeRule rule(SizeClass::Absolute);
    rule.absolute = size;
    return rule;
  }

  SizeClass sizeClass = SizeClass::Field;
  float scale = 1.0f;
  float budget = 0.0f;
  Derive derive = nullptr;
  Size absolute;
};

// The size of the rule's class for this frame, after its scale and budget.
Size ClassSize(const SizeRule& rule, const FrameSizes& sizes);
// The target's size: the class's size, derived when the rule says how.
Size TargetSize(const SizeRule& rule, const FrameSizes& sizes);

}  // namespace pass_core
