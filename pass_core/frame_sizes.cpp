/*
 * Turns the host viewport, the input size and the render scale into the pixel sizes of render
 * targets. TargetSize is the last step: ClassSize picks the rule's base size, going through
 * PreSize or fitBudget where a scale or budget applies, and an optional derive function then
 * reshapes it. No state is kept, so equal inputs give equal sizes.
 */
#include "pass_core/frame_sizes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pass_core {
namespace {

constexpr double kAutoPixelTarget = 3840.0 * 2160.0;
constexpr double kAutoFullResolutionLimit = 0.92;
constexpr double kMinimumPreBudget = 4096.0;
constexpr int kPreMinimumRows = 720;

// Scales both sides by the same factor so the pixel count fits the budget, keeping the aspect.
Size fitBudget(Size size, double budget, int minimum) {
  // The cast comes first so the product cannot overflow int. The ratio counts pixels, hence the
  // square root per side: 3840 × 2160 on a budget of 2073600 gives ratio 4, factor 0.5 and 1920 ×
  // 1080. Truncation stays within the budget, but the minimum can push a very thin size over it.
  const double ratio = static_cast<double>(size.width) * size.height / budget;
  if (ratio > 1.0) {
    const double factor = 1.0 / std::sqrt(ratio);
    size.width = std::max(minimum, static_cast<int>(size.width * factor));
    size.height = std::max(minimum, static_cast<int>(size.height * factor));
  }
  return size;
}

}  // namespace

int RoundHalfAway(double value) { return static_cast<int>(std::lround(value)); }

Size FieldSize(int pluginWidth, int pluginHeight) {
  const double width = std::max(1, pluginWidth);
  const double height = std::max(1, pluginHeight);
  // A 1920 × 1080 viewport gives 480 × 270. One of 1000 × 4000 would need 1920 rows, so it becomes
  // 360 × 1440 below.
  const int rows = std::max(16, RoundHalfAway(kFieldWidth * height / width));
  if (rows <= kFieldLongestSide) return {kFieldWidth, rows};
  // Taller than 1:3: the rows stop at the cap and the width follows the aspect instead.
  return {std::max(16, RoundHalfAway(kFieldLongestSide * width / height)), kFieldLongestSide};
}

float RenderScale(int renderScaleOption, int viewportWidth, int viewportHeight) {
  switch (renderScaleOption) {
    case 1:
      return 1.0f;
    case 2:
      return 0.75f;
    case 3:
      return 0.5f;
    // Option 0 and any unlisted value land here. 7680 × 4320 gives 0.5; 3840 × 2400 gives about
    // 0.95, above the limit, and stays at full resolution.
    default: {
      const double pixels = static_cast<double>(viewportWidth) * viewportHeight;
      // Also keeps an empty viewport from dividing by zero.
      if (pixels <= 1.0) return 1.0f;
      const double scale = std::sqrt(kAutoPixelTarget / pixels);
      return scale < kAutoFullResolutionLimit ? static_cast<float>(scale) : 1.0f;
    }
  }
}

Size InternalSize(int viewportWidth, int viewportHeight, float scale) {
  return {std::max(16, RoundHalfAway(static_cast<float>(viewportWidth) * scale)),
          std::max(16, RoundHalfAway(static_cast<float>(viewportHeight) * scale))};
}

Size PreSize(int viewportWidth, int viewportHeight, float renderScale, float preScale, float pixelBudget,
             Size fixedSize) {
  if (fixedSize.width > 0) return fixedSize;
  const Size internal = InternalSize(viewportWidth, viewportHeight, renderScale);
  const int rowsBeforeFloor = RoundHalfAway(static_cast<float>(viewportHeight) * renderScale);
  const float rows = static_cast<float>(internal.height);
  float scale = preScale;
  if (rowsBeforeFloor > kPreMinimumRows) {
    // With 1080 internal rows and a pre scale of 0.5, 540 rows are too few, so the scale becomes
    // 720 / 1080 and 1920 × 1080 yields 1280 × 720.
    if (rows * scale < kPreMinimumRows) scale = kPreMinimumRows / rows;
  } else if (rows * scale < rows) {
    scale = 1.0f;  // small outputs get a full-size pre-pass
  }
  const Size scaled{std::max(8, RoundHalfAway(scale * static_cast<float>(internal.width))),
                    std::max(8, RoundHalfAway(rows * scale))};
  // The budget comes last and may take the rows below 720 again; a budget under 4096, even zero,
  // counts as 4096.
  return fitBudget(scaled, std::max(kMinimumPreBudget, static_cast<double>(pixelBudget)), 8);
}

Size BudgetedViewportSize(int viewportWidth, int viewportHeight, float scale) {
  const Size scaled{std::max(8, RoundHalfAway(static_cast<float>(viewportWidth) * scale)),
                    std::max(8, RoundHalfAway(static_cast<float>(viewportHeight) * scale))};
  return fitBudget(scaled, kViewportBudget, 8);
}

Size ClassSize(const SizeRule& rule, const FrameSizes& sizes) {
  switch (rule.sizeClass) {
    case SizeClass::Field:
      return sizes.field;
    case SizeClass::Internal:
      if (rule.scale == 1.0f && rule.budget <= 0.0f) return sizes.internal;
      // PreSize starts again from the host size and render scale, so these must agree with
      // `sizes.internal`. Without a budget the float maximum keeps fitBudget from shrinking
      // anything.
      return PreSize(sizes.host.width, sizes.host.height, sizes.renderScale, rule.scale,
                     rule.budget > 0.0f ? rule.budget : std::numeric_limits<float>::max(), Size{});
    case SizeClass::HostBudgeted: {
      const Size scaled{std::max(8, RoundHalfAway(static_cast<float>(sizes.host.width) * rule.scale)),
                        std::max(8, RoundHalfAway(static_cast<float>(sizes.host.height) * rule.scale))};
      return rule.budget > 0.0f ? fitBudget(scaled, rule.budget, 8) : scaled;
    }
    case SizeClass::Input: {
      Size size{std::max(1, sizes.input.width), std::max(1, sizes.input.height)};
      // Each side is capped on its own, so the aspect can change: a 4096 × 1080 input with a 1920
      // × 1080 internal size gives 1920 × 1080.
      if (sizes.renderScale < 0.999f) {
        size.width = std::min(size.width, sizes.internal.width);
        size.height = std::min(size.height, sizes.internal.height);
      }
      return size;
    }
    case SizeClass::HostInput:
      return Size{std::max(1, sizes.input.width), std::max(1, sizes.input.height)};
    case SizeClass::Absolute:
      return rule.absolute;
  }
  return Size{};
}

Size TargetSize(const SizeRule& rule, const FrameSizes& sizes) {
  const Size size = ClassSize(rule, sizes);
  // The derived size is used as returned, with no minimum or budget applied afterwards.
  return rule.derive ? rule.derive(size) : size;
}

}  // namespace pass_core
