// Presets: every parameter's value by name, as a flat JSON object such as
// {"Palette": "Blue Flame", "Height": 0.85}. Numbers are sent as they are, texts name an option.
// Written by ruvofx play, read by play and render (--preset); no other JSON is understood.
#pragma once

#include <string>
#include <vector>

#include "tools/ruvofx/command_line.h"

namespace ruvofx {

// One entry; `text` is set for a string, else `number` holds the value.
struct PresetValue {
  std::string name;
  bool isText = false;
  std::string text;
  double number = 0;
};

// The JSON text of the entries, one per line, in their order.
std::string formatPreset(const std::vector<PresetValue>& values);
// False with the place and the reason when `json` is not a flat object of numbers and strings.
bool parsePreset(const std::string& json, std::vector<PresetValue>* out, std::string* error);

bool writePresetFile(const std::string& path, const std::vector<PresetValue>& values, std::string* error);
bool readPresetFile(const std::string& path, std::vector<PresetValue>* out, std::string* error);

// The entries as --set values, so a preset goes the same way as the command line.
std::vector<Setting> presetSettings(const std::vector<PresetValue>& values);

}  // namespace ruvofx
