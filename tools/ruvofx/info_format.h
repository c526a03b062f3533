// What `ruvofx info` prints: a plain text table for people, one JSON object for scripts, and a
// Markdown page, the parameter reference that docs/parameters.md holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fxhost/option_values.h"
#include "tools/fxhost/plugin_host.h"

namespace ruvofx {

struct PluginReport {
  fxhost::PluginIdentity identity;
  // Raw answers to the capability queries (code 10), ffgl_kit::kFailure when refused.
  uint32_t setTime = 0;
  uint32_t minimumInputs = 0;
  uint32_t maximumInputs = 0;
  uint32_t topLeftOrientation = 0;
  std::vector<fxhost::ParameterInfo> parameters;
  std::string hostGL;  // our context, for the text only: it differs between machines
  std::string toolVersion;  // ruvofx's own, not the plugin's
};

std::string formatText(const PluginReport& report);
std::string formatJson(const PluginReport& report);
// Every parameter with its name, display name, range, default, options and what it does.
std::string formatMarkdown(const PluginReport& report);

using fxhost::formatNumber;
std::string parameterTypeName(uint32_t type);
std::string pluginTypeName(uint32_t type);

}  // namespace ruvofx
