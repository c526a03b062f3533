// The size rules of the framework's render targets and the render scale. Pure arithmetic, so the
// rules can be checked as tables; every target is recreated only when its rule yields a new size.
#pragma once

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
Size BudgetedViewportSize(int viewportWidth, int viewportHeight, float scale);

}  // namespace pass_core
