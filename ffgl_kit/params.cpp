/*
 * Keeps each parameter's value within what it declares, whatever float arrives: a slider clamps to
 * its range, and an option list rounds to an index. Bad input is replaced, not reported, so
 * callers get no error.
 */
#include "ffgl_kit/params.h"

#include <algorithm>
#include <cmath>

#include "ffgl_kit/ffgl_types.h"

namespace ffgl_kit {

ParamRange::ParamRange(std::string name, float defaultValue, Range range, std::string description)
    : Param(std::move(name), std::move(description)), value_(defaultValue), default_(defaultValue), range_(range) {}

std::shared_ptr<ParamRange> ParamRange::Create(std::string name, float defaultValue, Range range,
                                               std::string description) {
  // The constructor is private, so std::make_shared could not reach it.
  return std::shared_ptr<ParamRange>(new ParamRange(std::move(name), defaultValue, range, std::move(description)));
}

uint32_t ParamRange::GetType() const { return ffgl_kit::kParamStandard; }

void ParamRange::SetValue(float value) {
  if (!std::isfinite(value)) {
    value_ = default_;
    return;
  }
  // std::clamp is undefined when its low bound exceeds its high one, so the bounds are sorted
  // first: a range declared 1 to 0 still clamps 1.5 to 1.
  value_ = std::clamp(value, std::min(range_.min, range_.max), std::max(range_.min, range_.max));
}

ParamOption::ParamOption(std::string name, Options options, uint32_t defaultIndex, std::string description)
    : Param(std::move(name), std::move(description)),
      options_(std::move(options)),
      index_(defaultIndex < options_.size() ? defaultIndex : 0),
      defaultIndex_(index_) {}

std::shared_ptr<ParamOption> ParamOption::Create(std::string name, Options options, uint32_t defaultIndex,
                                                 std::string description) {
  return std::shared_ptr<ParamOption>(
      new ParamOption(std::move(name), std::move(options), defaultIndex, std::move(description)));
}

uint32_t ParamOption::GetType() const { return ffgl_kit::kParamOption; }

void ParamOption::SetValue(float value) {
  const float rounded = std::round(value);
  // Checked before the cast, which is undefined for floats out of range. With three options, 1.6
  // selects index 2, while 2.5 rounds to 3 and selects 0.
  const bool inList = std::isfinite(rounded) && rounded >= 0.0f && rounded < static_cast<float>(options_.size());
  index_ = inList ? static_cast<uint32_t>(rounded) : 0;
}

}  // namespace ffgl_kit
