// Parameter objects: what a host sees in its parameter list and what every effect program
// receives as a `uniform float` of the same name, with one line saying what it does for tools
// that document the plugin.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ffgl_kit {

class Param {
 public:
  virtual ~Param() = default;
  Param(const Param&) = delete;
  Param& operator=(const Param&) = delete;

  const std::string& GetName() const { return name_; }
  const std::string& GetDisplayName() const { return displayName_; }
  void SetDisplayName(std::string displayName) { displayName_ = std::move(displayName); }
  // What the parameter does, in one plain line for the people who play it.
  const std::string& GetDescription() const { return description_; }

  virtual uint32_t GetType() const = 0;
  virtual float GetValue() const = 0;
  virtual float GetDefault() const = 0;
  virtual void SetValue(float value) = 0;

 protected:
  Param(std::string name, std::string description)
      : name_(name), displayName_(std::move(name)), description_(std::move(description)) {}

 private:
  std::string name_;
  std::string displayName_;
  std::string description_;
};

// A slider over a declared range. The effect is made for that range only: a value beyond it would
// extrapolate blends and boosts into invalid pixels, so it is stored clamped to the range.
class ParamRange : public Param {
 public:
  struct Range {
    float min;
    float max;
  };

  static std::shared_ptr<ParamRange> Create(std::string name, float defaultValue, Range range,
                                            std::string description = "");

  uint32_t GetType() const override;
  float GetValue() const override { return value_; }
  float GetDefault() const override { return default_; }
  // A non-finite value would poison every later frame that feeds on this one, so it falls back
  // to the default instead of being stored.
  void SetValue(float value) override;
  Range GetRange() const { return range_; }

 private:
  ParamRange(std::string name, float defaultValue, Range range, std::string description);
  float value_;
  float default_;
  Range range_;
};

// A list of named options; the value is the index of the selected one.
class ParamOption : public Param {
 public:
  struct Option {
    std::string name;
    float value = 0.0f;
  };
  using Options = std::vector<Option>;

  static std::shared_ptr<ParamOption> Create(std::string name, Options options, uint32_t defaultIndex,
                                             std::string description = "");

  uint32_t GetType() const override;
  float GetValue() const override { return static_cast<float>(index_); }
  float GetDefault() const override { return static_cast<float>(defaultIndex_); }
  // An index outside the list (or not a number) selects the first option.
  void SetValue(float value) override;
  const Options& GetOptions() const { return options_; }
  uint32_t GetIndex() const { return index_; }

 private:
  ParamOption(std::string name, Options options, uint32_t defaultIndex, std::string description);
  Options options_;
  uint32_t index_;
  uint32_t defaultIndex_;
};

}  // namespace ffgl_kit
