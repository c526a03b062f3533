// Reading a command's words against the command's table of options, the command's help made from
// that same table, and the course every command starts with: a bad word reported with the usage
// exit status, --help answered.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/fxhost/exit_status.h"
#include "tools/fxhost/messages.h"
#include "tools/fxhost/option_values.h"

namespace fxhost {

// One option of a command, given as "--name value" or "--name=value"; a switch takes no value.
// The option's help is declared with it, and a command's help is made from its table.
struct Option {
  std::string name;       // with its dashes: "--frames"
  std::string valueName;  // what the value looks like in the help ("N", "WxH"); empty for a switch
  std::string help;       // what it does; wrapped beside the name in the help, "\n" starts a line
  // Takes the option's value ("" for a switch); false, with `error` set, stops the reading.
  std::function<bool(const std::string& value, std::string* error)> read;
  // May be given again, each value read in order (--set); otherwise the last one given counts.
  bool repeats = false;
};

// An option whose value is kept as it is given.
Option textOption(const std::string& name, const std::string& valueName, const std::string& help, std::string* value);
// An option without a value that turns `on` on.
Option switchOption(const std::string& name, const std::string& help, bool* on);
// "--set NAME=VALUE" (or NAME=FROM..TO), which may be given again for more settings.
Option settingOption(const std::string& help, std::vector<Setting>* settings);

// An option whose value `parse` reads into `out`; `given`, where there is one, notes that the
// option was given.
template <typename T>
Option parsedOption(const std::string& name, const std::string& valueName, const std::string& help, T* out,
                    bool (*parse)(const std::string&, T*, std::string*), bool* given = nullptr) {
  return {name, valueName, help, [out, parse, given](const std::string& value, std::string* error) {
            if (given) *given = true;
            return parse(value, out, error);
          }};
}

// Reads the words of a command that takes one plugin file and the options in `table` (through
// CLI11): "--help" or "-h" sets `help`, the one word that is no option or value is the plugin,
// which must be there unless help is asked for.
// `command` names the command in messages ("see ruvofx render --help"). False, with `error` set,
// at the first fault: an unknown option, a missing value, a value an option refuses.
bool readOptions(const std::vector<std::string>& words, const std::vector<Option>& table, const std::string& command,
                 std::string* plugin, bool* help, std::string* error);

// The same for a command whose words besides its options are not one plugin (compare's two
// pictures): `operands` gets them in order, and their number is the command's to judge.
bool readOptionsAndOperands(const std::vector<std::string>& words, const std::vector<Option>& table,
                            const std::string& command, std::vector<std::string>* operands, bool* help,
                            std::string* error);

// A command's help around its table of options: "Usage: " and `usage`, the `summary`
// paragraphs, each option with its value and its help wrapped beside it, then the `notes`.
// Summary and notes are taken as they are written.
struct CommandHelp {
  std::string usage;
  std::string summary;
  std::string notes = "";
};
std::string helpText(const CommandHelp& help, const std::vector<Option>& table);

// How a command begins: `parse` reads its words into its options, which have a `help` flag. A
// word it cannot take is reported and ends the command with kExitUsage; --help prints `help` and
// ends it with kExitOk. Otherwise `run` does the command's work and returns its exit status.
template <typename Options, typename Run>
int runCommand(const std::vector<std::string>& words,
               bool (*parse)(const std::vector<std::string>&, Options*, std::string*), const std::string& help,
               Run&& run) {
  Options options;
  std::string error;
  if (!parse(words, &options, &error)) {
    printError(error);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(help.c_str(), stdout);
    return kExitOk;
  }
  return run(options);
}

}  // namespace fxhost
