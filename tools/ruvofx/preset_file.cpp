#include "tools/ruvofx/preset_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ruvofx {
namespace {

using Json = nlohmann::json;

// Shortest text that reads back as the same float, which is what the plugin is sent.
std::string numberText(double number) { return fxhost::formatNumber(static_cast<float>(number)); }

// Walks the text for the JSON reader and counts the lines it has passed, so each entry and each
// fault can be given its line: the reader has read up to the end of a token when it reports it.
class LineCountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  LineCountingIterator(const char* at, int* line) : at_(at), line_(line) {}
  reference operator*() const { return *at_; }
  LineCountingIterator& operator++() {
    if (*at_ == '\n') ++*line_;
    ++at_;
    return *this;
  }
  bool operator==(const LineCountingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const LineCountingIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  int* line_;
};

// Takes the entries of one flat object as the reader meets them; anything else stops it with
// the reason.
class PresetReader : public nlohmann::json_sax<Json> {
 public:
  explicit PresetReader(const int* line) : line_(line) {}

  bool null() override { return refuse("null"); }
  bool boolean(bool) override { return refuse("true or false"); }
  bool number_integer(number_integer_t value) override { return number(static_cast<double>(value)); }
  bool number_unsigned(number_unsigned_t value) override { return number(static_cast<double>(value)); }
  bool number_float(number_float_t value, const string_t&) override { return number(value); }
  bool string(string_t& value) override {
    if (!takeValue()) return refuse("a text outside an entry");
    values_.back().isText = true;
    values_.back().text = value;
    return true;
  }
  bool binary(binary_t&) override { return refuse("binary data"); }
  bool start_object(std::size_t) override { return ++depth_ == 1 || refuse("an object inside the preset"); }
  bool key(string_t& name) override {
    for (const PresetValue& seen : values_)
      if (seen.name == name)
        return fail("\"" + name + "\" is given twice (first on line " + std::to_string(seen.line) + ")");
    values_.push_back({name, false, "", 0, *line_});
    awaitingValue_ = true;
    return true;
  }
  bool end_object() override { return --depth_ == 0; }
  bool start_array(std::size_t) override { return refuse("a list"); }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // The reader's own words, without its prefix and its position, which the line replaces.
    std::string reason = e.what();
    const size_t colon = reason.find(": ");
    return fail("not JSON: " + (colon == std::string::npos ? reason : reason.substr(colon + 2)));
  }

  std::vector<PresetValue>& values() { return values_; }
  const std::string& error() const { return error_; }

 private:
  // A value comes right after its name, inside the one object.
  bool takeValue() {
    const bool taken = depth_ == 1 && awaitingValue_;
    awaitingValue_ = false;
    return taken;
  }
  bool number(double value) {
    if (!takeValue()) return refuse("a number outside an entry");
    values_.back().number = value;
    return true;
  }
  bool refuse(const std::string& what) {
    return fail("not a preset: " + what + " where a preset has an entry's number or text; a preset is one JSON "
                "object of names and numbers or texts");
  }
  bool fail(const std::string& reason) {
    if (error_.empty()) error_ = "line " + std::to_string(*line_) + ": " + reason;
    return false;
  }

  const int* line_;
  std::vector<PresetValue> values_;
  bool awaitingValue_ = false;
  int depth_ = 0;
  std::string error_;
};

}  // namespace

std::string formatPreset(const std::vector<PresetValue>& values) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const PresetValue& v : values) {
    if (v.isText)
      json[v.name] = v.text;
    else
      json[v.name] = std::strtod(numberText(v.number).c_str(), nullptr);  // no float noise in the file
  }
  return json.dump(2) + "\n";
}

bool parsePreset(const std::string& json, std::vector<PresetValue>* out, std::string* error) {
  int line = 1;
  PresetReader reader(&line);
  const char* text = json.c_str();
  const bool ok = Json::sax_parse(LineCountingIterator(text, &line), LineCountingIterator(text + json.size(), &line),
                                  &reader);
  if (!ok) {
    *error = reader.error().empty() ? "line " + std::to_string(line) + ": not a preset" : reader.error();
    return false;
  }
  *out = std::move(reader.values());
  return true;
}

bool writePresetFile(const std::string& path, const std::vector<PresetValue>& values, std::string* error) {
  std::ofstream file(std::filesystem::u8path(path), std::ios::binary);
  file << formatPreset(values);
  file.close();
  if (file) return true;
  *error = "cannot write the preset " + path;
  return false;
}

bool readPresetFile(const std::string& path, std::vector<PresetValue>* out, std::string* error) {
  std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  if (!file) {
    *error = "cannot read the preset " + path;
    return false;
  }
  if (parsePreset(text.str(), out, error)) return true;
  *error = path + ", " + *error;
  return false;
}

std::vector<Setting> presetSettings(const std::string& path, const std::vector<PresetValue>& values) {
  std::vector<Setting> settings;
  for (const PresetValue& v : values)
    settings.push_back({v.name, v.isText ? v.text : numberText(v.number), "", path + ", line " + std::to_string(v.line)});
  return settings;
}

}  // namespace ruvofx
