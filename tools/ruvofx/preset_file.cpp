#include "tools/ruvofx/preset_file.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ruvofx {
namespace {

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Shortest text that reads back as the same float, which is what the plugin is sent.
std::string numberText(double number) {
  char text[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, number);
    if (static_cast<float>(std::strtod(text, nullptr)) == static_cast<float>(number)) break;
  }
  return text;
}

// A reader over the text that knows where it is, for messages.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  void skipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool take(char c) {
    skipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool atEnd() {
    skipBlanks();
    return pos_ >= text_.size();
  }
  char peek() {
    skipBlanks();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  // Only the escapes formatPreset writes and the common single-character ones.
  bool string(std::string* out) {
    if (!take('"')) return false;
    out->clear();
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      if (c == '\\') {
        if (pos_ >= text_.size()) return false;
        const char e = text_[pos_++];
        if (e == 'u') {
          if (pos_ + 4 > text_.size()) return false;
          const unsigned long code = std::strtoul(text_.substr(pos_, 4).c_str(), nullptr, 16);
          if (code > 0x7f) return false;  // option texts are plain ASCII
          c = static_cast<char>(code);
          pos_ += 4;
        } else {
          c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
      }
      out->push_back(c);
    }
    return take('"');
  }

  bool number(double* out) {
    skipBlanks();
    const size_t start = pos_;
    while (pos_ < text_.size() && std::strchr("+-0123456789.eE", text_[pos_])) ++pos_;
    return parseNumber(text_.substr(start, pos_ - start), out);
  }

  std::string where() const {
    int line = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) line += text_[i] == '\n';
    return "line " + std::to_string(line);
  }

 private:
  const std::string& text_;
  size_t pos_ = 0;
};

bool readEntry(Reader& reader, PresetValue* value) {
  if (!reader.string(&value->name) || !reader.take(':')) return false;
  value->isText = reader.peek() == '"';
  return value->isText ? reader.string(&value->text) : reader.number(&value->number);
}

}  // namespace

std::string formatPreset(const std::vector<PresetValue>& values) {
  std::string json = "{";
  for (size_t i = 0; i < values.size(); ++i) {
    const PresetValue& v = values[i];
    json += (i ? ",\n  " : "\n  ") + quoted(v.name) + ": " + (v.isText ? quoted(v.text) : numberText(v.number));
  }
  return json + (values.empty() ? "}\n" : "\n}\n");
}

bool parsePreset(const std::string& json, std::vector<PresetValue>* out, std::string* error) {
  Reader reader(json);
  std::vector<PresetValue> values;
  bool ok = reader.take('{');
  if (ok && !reader.take('}')) {
    do {
      PresetValue value;
      ok = readEntry(reader, &value);
      values.push_back(value);
    } while (ok && reader.take(','));
    ok = ok && reader.take('}');
  }
  if (!ok || !reader.atEnd()) {
    *error = "not a preset at " + reader.where() + ": a preset is one JSON object of names and numbers or texts";
    return false;
  }
  *out = values;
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
  *error = path + ": " + *error;
  return false;
}

std::vector<Setting> presetSettings(const std::vector<PresetValue>& values) {
  std::vector<Setting> settings;
  for (const PresetValue& v : values) settings.push_back({v.name, v.isText ? v.text : numberText(v.number), ""});
  return settings;
}

}  // namespace ruvofx
