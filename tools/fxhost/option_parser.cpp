#include "tools/fxhost/option_parser.h"

#include <algorithm>

namespace fxhost {

Option textOption(const std::string& name, std::string* value) {
  return {name, [value](const std::string& text, std::string*) {
            *value = text;
            return true;
          }};
}

Option switchOption(const std::string& name, bool* on) {
  return {name,
          [on](const std::string&, std::string*) {
            *on = true;
            return true;
          },
          false};
}

Option settingOption(std::vector<Setting>* settings) {
  return {"--set", [settings](const std::string& value, std::string* error) {
            settings->emplace_back();
            return parseSetting(value, &settings->back(), error);
          }};
}

namespace {

// The plugin is the one word that is not an option.
bool takePlugin(const std::string& word, std::string* plugin, std::string* error) {
  if (!plugin->empty()) {
    *error = "unexpected argument \"" + word + "\" (the plugin is already " + *plugin + ")";
    return false;
  }
  *plugin = word;
  return true;
}

// The value of the option in words[*at]: after its "=", else the next word, which is then used up.
bool takeValue(const Option& option, const std::vector<std::string>& words, size_t* at, std::string* value,
               std::string* error) {
  const std::string& word = words[*at];
  const size_t equals = word.find('=');
  if (!option.takesValue) {
    if (equals == std::string::npos) return true;
    *error = option.name + " takes no value";
    return false;
  }
  if (equals != std::string::npos) {
    *value = word.substr(equals + 1);
    return true;
  }
  if (*at + 1 >= words.size()) {
    *error = option.name + " needs a value";
    return false;
  }
  *value = words[++*at];
  return true;
}

}  // namespace

bool readOptions(const std::vector<std::string>& words, const std::vector<Option>& table, const std::string& command,
                 std::string* plugin, bool* help, std::string* error) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--help" || word == "-h") {
      *help = true;
      continue;
    }
    if (word.rfind("--", 0) != 0) {
      if (!takePlugin(word, plugin, error)) return false;
      continue;
    }
    const std::string name = word.substr(0, word.find('='));
    const auto option = std::find_if(table.begin(), table.end(), [&name](const Option& o) { return o.name == name; });
    if (option == table.end()) {
      *error = "unknown option " + name + " (see " + command + " --help)";
      return false;
    }
    std::string value;
    if (!takeValue(*option, words, &i, &value, error) || !option->read(value, error)) return false;
  }
  return true;
}

}  // namespace fxhost
