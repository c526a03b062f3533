// Presets: every parameter's value by name, as a flat JSON object such as
// {"Palette": "Blue Flame", "Height": 0.85}. Numbers are sent as they are, texts name an option.
// Written by ruvofx play, read by play and render (--preset) through this one reader, so every
// command refuses the same files with the same words.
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
  int line = 0;  // where the entry stands in the file it was read from
};

// The JSON text of the entries, one per line, in their order.
std::string formatPreset(const std::vector<PresetValue>& values);
// False with "line N: " and the reason when `json` is not a flat object of numbers and strings,
// or names one parameter twice.
bool parsePreset(const std::string& json, std::vector<PresetValue>* out, std::string* error);

bool writePresetFile(const std::string& path, const std::vector<PresetValue>& values, std::string* error);
// Every error names the file, and the line where the text is at fault.
bool readPresetFile(const std::string& path, std::vector<PresetValue>* out, std::string* error);

// The entries as --set values, each naming the file and line it came from, so a preset goes the
// same way as the command line and its faults are reported as the file's.
std::vector<Setting> presetSettings(const std::string& path, const std::vector<PresetValue>& values);

}  // namespace ruvofx
