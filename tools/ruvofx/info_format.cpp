#include "tools/ruvofx/info_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace ruvofx {
namespace {

std::string capabilityFlag(uint32_t answer) {
  return answer == ffgl_kit::kFailure ? "refused" : answer == ffgl_kit::kTrue ? "yes" : answer == ffgl_kit::kFalse ? "no" : std::to_string(answer);
}

std::string capabilityCount(uint32_t answer) { return answer == ffgl_kit::kFailure ? "refused" : std::to_string(answer); }

std::string jsonCapability(uint32_t answer, bool flag) {
  if (answer == ffgl_kit::kFailure) return "null";
  if (flag) return answer ? "true" : "false";
  return std::to_string(answer);
}

std::string jsonNumber(float value) { return std::isfinite(value) ? formatNumber(value) : "null"; }

std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string version(uint32_t major, uint32_t minor) { return std::to_string(major) + "." + std::to_string(minor); }

// A table cell: a bar would end it early.
std::string cell(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

// An option parameter's default is an option, shown by its number and its text.
std::string defaultText(const fxhost::ParameterInfo& p) {
  const long index = std::lround(p.defaultValue);
  const bool named = p.type == ffgl_kit::kParamOption && index >= 0 && index < static_cast<long>(p.options.size());
  return formatNumber(p.defaultValue) + (named ? " (" + p.options[static_cast<size_t>(index)] + ")" : "");
}

std::string joinedOptions(const fxhost::ParameterInfo& p) {
  std::string text;
  for (const std::string& o : p.options) text += (text.empty() ? "" : ", ") + o;
  return text;
}

}  // namespace

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;  // UTF-8 passes through as it is
        }
    }
  }
  return out + "\"";
}

std::string parameterTypeName(uint32_t type) {
  switch (type) {
    case 0: return "boolean";
    case 1: return "event";
    case 2: return "red";
    case 3: return "green";
    case 4: return "blue";
    case 5: return "x";
    case 6: return "y";
    case 10: return "standard";
    case 11: return "option";
    case 12: return "buffer";
    case 13: return "integer";
    case 14: return "file";
    case 100: return "text";
    case 200: return "hue";
    case 201: return "saturation";
    case 202: return "brightness";
    case 203: return "alpha";
    default: return "unknown";
  }
}

std::string pluginTypeName(uint32_t type) {
  switch (type) {
    case ffgl_kit::kTypeEffect: return "effect";
    case ffgl_kit::kTypeSource: return "source";
    case ffgl_kit::kTypeMixer: return "mixer";
    default: return "unknown";
  }
}

std::string formatText(const PluginReport& report) {
  const fxhost::PluginIdentity& id = report.identity;
  std::string out;
  out += "Plugin       " + id.id + "  " + id.name + "\n";
  out += "Type         " + pluginTypeName(id.type) + " (" + std::to_string(id.type) + ")\n";
  out += "API version  " + version(id.apiMajor, id.apiMinor) + "\n";
  out += "Version      " + version(id.versionMajor, id.versionMinor) + "\n";
  if (!id.description.empty()) out += "Description  " + id.description + "\n";
  if (!id.about.empty()) out += "About        " + id.about + "\n";
  out += "Capabilities set time " + capabilityFlag(report.setTime) + ", minimum input frames " +
         capabilityCount(report.minimumInputs) + ", maximum input frames " + capabilityCount(report.maximumInputs) +
         ", top-left texture orientation " + capabilityFlag(report.topLeftOrientation) + "\n";
  if (!report.hostGL.empty()) out += "Host OpenGL  " + report.hostGL + "\n";
  if (!report.toolVersion.empty()) out += "ruvofx       " + report.toolVersion + "\n";
  out += "Parameters   " + std::to_string(report.parameters.size()) + "\n";
  if (report.parameters.empty()) return out;

  std::vector<std::vector<std::string>> rows = {
      {"#", "name", "display name", "type", "default", "minimum", "maximum", "options"}};
  for (const auto& p : report.parameters) {
    std::string options;
    for (const std::string& o : p.options) options += (options.empty() ? "" : " | ") + o;
    rows.push_back({std::to_string(p.index), p.name, p.displayName, parameterTypeName(p.type) + " (" + std::to_string(p.type) + ")",
                    formatNumber(p.defaultValue), formatNumber(p.minimum), formatNumber(p.maximum), options});
  }
  std::vector<size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  for (const auto& row : rows) {
    std::string line = " ";
    for (size_t c = 0; c < row.size(); ++c) line += " " + (c + 1 < row.size() ? padded(row[c], widths[c]) : row[c]);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

std::string formatMarkdown(const PluginReport& report) {
  const fxhost::PluginIdentity& id = report.identity;
  std::string out = "# " + id.name + " parameters\n\n";
  out += id.name + " " + version(id.versionMajor, id.versionMinor) + " (`" + id.id +
         "`), its parameters in the order hosts list them, as `ruvofx info PLUGIN --markdown` prints them. "
         "`ruvofx render --set NAME=VALUE` takes the name or the display name; an option parameter takes "
         "the text of an option, in any case, or its number.\n\n";
  out += "| # | name | display name | range | default | options | what it does |\n";
  out += "|---|---|---|---|---|---|---|\n";
  for (const auto& p : report.parameters)
    out += "| " + std::to_string(p.index) + " | `" + cell(p.name) + "` | " + cell(p.displayName) + " | " +
           formatNumber(p.minimum) + " to " + formatNumber(p.maximum) + " | " + cell(defaultText(p)) + " | " +
           cell(joinedOptions(p)) + " | " + cell(p.description) + " |\n";
  return out;
}

std::string formatJson(const PluginReport& report) {
  const fxhost::PluginIdentity& id = report.identity;
  std::string out = "{";
  out += "\"id\":" + jsonString(id.id);
  out += ",\"name\":" + jsonString(id.name);
  out += ",\"type\":" + jsonString(pluginTypeName(id.type));
  out += ",\"typeCode\":" + std::to_string(id.type);
  out += ",\"apiVersion\":" + jsonString(version(id.apiMajor, id.apiMinor));
  out += ",\"pluginVersion\":" + jsonString(version(id.versionMajor, id.versionMinor));
  out += ",\"description\":" + jsonString(id.description);
  out += ",\"about\":" + jsonString(id.about);
  out += ",\"capabilities\":{\"setTime\":" + jsonCapability(report.setTime, true) +
         ",\"minimumInputFrames\":" + jsonCapability(report.minimumInputs, false) +
         ",\"maximumInputFrames\":" + jsonCapability(report.maximumInputs, false) +
         ",\"topLeftTextureOrientation\":" + jsonCapability(report.topLeftOrientation, true) + "}";
  out += ",\"ruvofxVersion\":" + jsonString(report.toolVersion);
  out += ",\"parameters\":[";
  for (size_t i = 0; i < report.parameters.size(); ++i) {
    const auto& p = report.parameters[i];
    out += i ? ",{" : "{";
    out += "\"index\":" + std::to_string(p.index);
    out += ",\"name\":" + jsonString(p.name);
    out += ",\"displayName\":" + jsonString(p.displayName);
    out += ",\"type\":" + jsonString(parameterTypeName(p.type));
    out += ",\"typeCode\":" + std::to_string(p.type);
    out += ",\"default\":" + jsonNumber(p.defaultValue);
    out += ",\"minimum\":" + jsonNumber(p.minimum);
    out += ",\"maximum\":" + jsonNumber(p.maximum);
    out += ",\"options\":[";
    for (size_t o = 0; o < p.options.size(); ++o) out += (o ? "," : "") + jsonString(p.options[o]);
    out += "]}";
  }
  out += "]}\n";
  return out;
}

}  // namespace ruvofx
