/*
 * Turns a filled PluginReport into one string, as a text table, a Markdown page or a JSON object,
 * without calling the plugin or printing. The three formatters share the helpers for versions,
 * type names and numbers, so they agree on how a value reads. A refused capability query is the
 * word "refused" in the text and null in the JSON; the Markdown page covers the parameters and
 * leaves capabilities out.
 */
#include "tools/ruvofx/info_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace ruvofx {
namespace {

// An answer that is neither failure, true nor false is shown as its number, so an odd reply from a
// plugin stays visible.
std::string capabilityFlag(uint32_t answer) {
  return answer == ffgl_kit::kFailure ? "refused" : answer == ffgl_kit::kTrue ? "yes" : answer == ffgl_kit::kFalse ? "no" : std::to_string(answer);
}

std::string capabilityCount(uint32_t answer) { return answer == ffgl_kit::kFailure ? "refused" : std::to_string(answer); }

// The JSON is made with nlohmann-json, keys in the order written.
using Json = nlohmann::ordered_json;

// A refused query is null; a yes-or-no answer a boolean.
Json jsonCapability(uint32_t answer, bool flag) {
  // The refusal code is itself a number, so it has to be caught before it can come out as true or
  // as a count.
  if (answer == ffgl_kit::kFailure) return nullptr;
  // Here any answer but 0 is true, while the text table prints an unusual one as a number.
  if (flag) return answer != 0;
  return answer;
}

// As its shortest text reads back ("0.85", not 0.8500000238418579, and "4", not 4.0); JSON has
// no infinity.
Json jsonNumber(float value) {
  if (!std::isfinite(value)) return nullptr;
  const double number = std::strtod(formatNumber(value).c_str(), nullptr);
  // Whole numbers become integers: 4.0 is written 4, while 0.85 differs from its floor and stays a
  // double. The 1e15 bound keeps the cast within int64 and within the range where a double holds
  // whole numbers exactly.
  if (number == std::floor(number) && std::fabs(number) < 1e15) return static_cast<std::int64_t>(number);
  return number;
}

// Text as long as the width or longer comes back whole. Without that test the unsigned subtraction
// would wrap round to a huge count.
std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string version(uint32_t major, uint32_t minor) { return std::to_string(major) + "." + std::to_string(minor); }

// A table cell: a bar would end it early.
std::string cell(const std::string& text) {
  // Only the bar is escaped, so "A|B" becomes "A\|B" and stays in one cell.
  std::string out;
  for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

// An option parameter's default is an option, shown by its number and its text.
std::string defaultText(const fxhost::ParameterInfo& p) {
  // The default is a float, so it is rounded to find the option. A default of 1 with options Off
  // and On gives "1 (On)"; an index outside the list gives the number alone.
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


// Names for the plugin API's parameter type codes. The codes have gaps, and one not listed gives
// "unknown", which is why the text table and the JSON also carry the number.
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

// Writes the identity lines first, leaving out those whose text is empty, then the parameter table
// in two passes: one to measure the columns, one to write them.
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
  // With no parameters the page ends at the count, without a lone heading row.
  if (report.parameters.empty()) return out;

  // The headings are row 0, so they count towards the column widths and fix the number of columns.
  // Each parameter row must have the same eight cells, or widths would be indexed out of range.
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
    // The last column needs no padding as nothing follows it. When it is empty, the padding of the
    // column before would trail, so the spaces at the end are stripped.
    for (size_t c = 0; c < row.size(); ++c) line += " " + (c + 1 < row.size() ? padded(row[c], widths[c]) : row[c]);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

// Each parameter is one table row, and the texts that come from the plugin go through cell so that
// a bar in them cannot shift the columns.
std::string formatMarkdown(const PluginReport& report) {
  const fxhost::PluginIdentity& id = report.identity;
  std::string out = "# " + id.name + " parameters\n\n";
  out += id.name + " " + version(id.versionMajor, id.versionMinor) + " (`" + id.id +
         "`), its parameters in the order hosts list them, as `ruvofx info PLUGIN --markdown` prints them. "
         "`ruvofx render --set NAME=VALUE` takes the name or the display name; an option parameter takes "
         "the text of an option, in any case, or its number.\n\n";
  // The heading, the rule below it and each row must keep the same seven columns.
  out += "| # | name | display name | range | default | options | what it does |\n";
  out += "|---|---|---|---|---|---|---|\n";
  for (const auto& p : report.parameters)
    out += "| " + std::to_string(p.index) + " | `" + cell(p.name) + "` | " + cell(p.displayName) + " | " +
           formatNumber(p.minimum) + " to " + formatNumber(p.maximum) + " | " + cell(defaultText(p)) + " | " +
           cell(joinedOptions(p)) + " | " + cell(p.description) + " |\n";
  return out;
}

// Unlike the text, this keeps empty descriptions as empty strings, so the keys are there for each
// plugin.
std::string formatJson(const PluginReport& report) {
  const fxhost::PluginIdentity& id = report.identity;
  Json json;
  json["id"] = id.id;
  json["name"] = id.name;
  json["type"] = pluginTypeName(id.type);
  json["typeCode"] = id.type;
  json["apiVersion"] = version(id.apiMajor, id.apiMinor);
  json["pluginVersion"] = version(id.versionMajor, id.versionMinor);
  json["description"] = id.description;
  json["about"] = id.about;
  // nlohmann-json reads a braced list of pairs that each start with a string as an object, so this
  // becomes nested keys rather than an array.
  json["capabilities"] = {{"setTime", jsonCapability(report.setTime, true)},
                          {"minimumInputFrames", jsonCapability(report.minimumInputs, false)},
                          {"maximumInputFrames", jsonCapability(report.maximumInputs, false)},
                          {"topLeftTextureOrientation", jsonCapability(report.topLeftOrientation, true)}};
  json["ruvofxVersion"] = report.toolVersion;
  // Set to an array before the loop, so a plugin without parameters gives [] and not a missing
  // key.
  json["parameters"] = Json::array();
  for (const fxhost::ParameterInfo& p : report.parameters)
    json["parameters"].push_back({{"index", p.index},
                                  {"name", p.name},
                                  {"displayName", p.displayName},
                                  {"type", parameterTypeName(p.type)},
                                  {"typeCode", p.type},
                                  {"default", jsonNumber(p.defaultValue)},
                                  {"minimum", jsonNumber(p.minimum)},
                                  {"maximum", jsonNumber(p.maximum)},
                                  {"options", p.options}});
  // A plugin's texts may not be valid UTF-8; such bytes become U+FFFD rather than bad JSON.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace ruvofx
