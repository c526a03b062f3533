#include "tools/fxhost/option_parser.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>

namespace fxhost {

Option textOption(const std::string& name, const std::string& valueName, const std::string& help, std::string* value) {
  return {name, valueName, help, [value](const std::string& text, std::string*) {
            *value = text;
            return true;
          }};
}

Option switchOption(const std::string& name, const std::string& help, bool* on) {
  return {name, "", help, [on](const std::string&, std::string*) {
            *on = true;
            return true;
          }};
}

Option settingOption(const std::string& help, std::vector<Setting>* settings) {
  Option option{"--set", "NAME=VALUE", help, [settings](const std::string& value, std::string* error) {
                  settings->emplace_back();
                  return parseSetting(value, &settings->back(), error);
                }};
  option.repeats = true;
  return option;
}

namespace {

// Our words for what CLI11 found wrong with the command line's shape.
std::string shapeFault(const CLI::ParseError& fault) {
  const std::string what = fault.what();
  std::string name = what.substr(0, what.find_first_of(": "));
  if (name.rfind("-", 0) != 0) name = "--" + name;  // CLI11 names a switch without its dashes
  if (what.find("flag override") != std::string::npos) return name + " takes no value";
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&fault)) return name + " needs a value";
  return what;
}

// The words CLI11 took for no option, in order; false for one that looks like an option.
bool takeOperands(const std::vector<std::string>& positionals, const std::vector<std::string>& extras,
                  const std::string& command, std::vector<std::string>* operands, std::string* error) {
  for (const std::string& word : extras)
    if (word.rfind("-", 0) == 0) {
      *error = "unknown option " + word.substr(0, word.find('=')) + " (see " + command + " --help)";
      return false;
    }
  *operands = positionals;
  operands->insert(operands->end(), extras.begin(), extras.end());
  return true;
}

// "render needs a plugin file (see ruvofx render --help)": the command by its last word.
std::string needsPlugin(const std::string& command) {
  return command.substr(command.rfind(' ') + 1) + " needs a plugin file (see " + command + " --help)";
}

}  // namespace

bool readOptionsAndOperands(const std::vector<std::string>& words, const std::vector<Option>& table,
                            const std::string& command, std::vector<std::string>* operands, bool* help,
                            std::string* error) {
  CLI::App app{command};
  app.set_help_flag();  // ours: --help is read like any switch and answered by the command
  app.allow_extras();
  CLI::Option* helpFlag = app.add_flag("-h,--help");
  std::vector<std::string> positionals;
  app.add_option("plugin", positionals);
  std::vector<std::pair<const Option*, CLI::Option*>> switches;
  // CLI11 hands over the values given to each option; they are read once the command line's
  // shape is known to be right, so an unknown option is named before any value is judged.
  std::vector<std::vector<std::string>> values(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const Option& option = table[i];
    std::vector<std::string>* given = &values[i];
    const CLI::callback_t keep = [given](const CLI::results_t& results) {
      *given = results;
      return true;
    };
    if (option.valueName.empty()) {
      switches.emplace_back(&option, app.add_flag(option.name)->disable_flag_override());
    } else {
      app.add_option(option.name, keep, option.help)
          ->multi_option_policy(option.repeats ? CLI::MultiOptionPolicy::TakeAll : CLI::MultiOptionPolicy::TakeLast);
    }
  }
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& fault) {
    *error = shapeFault(fault);
    return false;
  }
  *help = *help || helpFlag->count() > 0;
  if (!takeOperands(positionals, app.remaining(), command, operands, error)) return false;
  // Each option's values in the order given; the first one refused ends the reading.
  for (size_t i = 0; i < table.size(); ++i)
    for (const std::string& value : values[i])
      if (!table[i].read(value, error)) return false;
  for (const auto& [option, given] : switches)
    if (given->count() > 0 && !option->read("", error)) return false;
  return true;
}

bool readOptions(const std::vector<std::string>& words, const std::vector<Option>& table, const std::string& command,
                 std::string* plugin, bool* help, std::string* error) {
  std::vector<std::string> operands;
  if (!readOptionsAndOperands(words, table, command, &operands, help, error)) return false;
  if (operands.size() > 1) {
    *error = "unexpected argument \"" + operands[1] + "\" (the plugin is already " + operands[0] + ")";
    return false;
  }
  if (!operands.empty()) *plugin = operands[0];
  if (*help || !plugin->empty()) return true;
  *error = needsPlugin(command);
  return false;
}

namespace {

constexpr size_t kHelpColumn = 22;  // where an option's help starts
constexpr size_t kHelpWidth = 98;   // where lines of help end

// `text` wrapped to end before kHelpWidth, every line after the first indented to kHelpColumn;
// a "\\n" in it starts a new line.
std::string wrapped(const std::string& text) {
  std::string out, line;
  const std::string indent(kHelpColumn, ' ');
  std::istringstream paragraphs(text);
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    std::istringstream words(paragraph);
    for (std::string word; words >> word;) {
      if (!line.empty() && kHelpColumn + line.size() + 1 + word.size() > kHelpWidth) {
        out += line + "\n" + indent;
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    out += line + "\n" + indent;
    line.clear();
  }
  return out.substr(0, out.size() - indent.size());
}

}  // namespace

std::string helpText(const CommandHelp& help, const std::vector<Option>& table) {
  std::string text = "Usage: " + help.usage + "\n\n" + help.summary + "\n";
  for (const Option& option : table) {
    std::string head = "  " + option.name + (option.valueName.empty() ? "" : " " + option.valueName);
    head += head.size() + 1 < kHelpColumn ? std::string(kHelpColumn - head.size(), ' ') : "\n" + std::string(kHelpColumn, ' ');
    text += head + wrapped(option.help);
  }
  return text + (help.notes.empty() ? "" : "\n" + help.notes);
}

}  // namespace fxhost
