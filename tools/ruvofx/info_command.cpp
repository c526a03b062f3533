#include <cstdio>

#include "tools/ruvofx/build_version.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/info_format.h"
#include "tools/fxhost/plugin_session.h"

namespace ruvofx {
namespace {

const char kHelp[] =
    "Usage: ruvofx info PLUGIN [--json | --markdown]\n"
    "\n"
    "Shows the plugin's identity (id, name, type, API and plugin version), its answers to the\n"
    "capability queries (set time, minimum and maximum input frames, top-left texture orientation)\n"
    "and its parameters with name, display name, type, default, range and option texts, and the\n"
    "version of ruvofx itself.\n"
    "\n"
    "  --json       print one JSON object instead of the table\n"
    "  --markdown   print the parameter reference as a Markdown page: name, display name,\n"
    "               range, default, options and what each does (as the plugin describes it)\n"
    "\n"
    "A GL context is made as for a render, and the calls are checked against the GL state a host\n"
    "hands over; any broken item or GL error is reported and makes the exit status 1.\n";

}  // namespace

int runInfo(const std::vector<std::string>& args) {
  std::string plugin;
  bool json = false, markdown = false;
  for (const std::string& word : args) {
    if (word == "--help" || word == "-h") {
      std::fputs(kHelp, stdout);
      return kExitOk;
    }
    if (word == "--json") {
      json = true;
    } else if (word == "--markdown") {
      markdown = true;
    } else if (word.rfind("--", 0) == 0 || !plugin.empty()) {
      printError("unexpected argument \"" + word + "\" (see ruvofx info --help)");
      return kExitUsage;
    } else {
      plugin = word;
    }
  }
  if (plugin.empty()) {
    printError("info needs a plugin file (see ruvofx info --help)");
    return kExitUsage;
  }
  if (json && markdown) {
    printError("info prints --json or --markdown, not both");
    return kExitUsage;
  }

  std::string error;
  std::unique_ptr<fxhost::PluginSession> session = fxhost::PluginSession::open(plugin, false, &error);
  if (!session) {
    printError(error);
    return kExitPlugin;
  }
  fxhost::PluginHost& host = session->host();
  PluginReport report;
  bool ok = host.identity(&report.identity);
  if (!ok) error = "the plugin gave no plugin information";

  report.setTime = host.capability(ffgl_kit::kCapSetTime);
  report.minimumInputs = host.capability(ffgl_kit::kCapMinInputFrames);
  report.maximumInputs = host.capability(ffgl_kit::kCapMaxInputFrames);
  report.topLeftOrientation = host.capability(ffgl_kit::kCapTopLeftTextureOrientation);

  // Display names are answered by an instance, so list the parameters as a host's UI would.
  if (ok && session->hasGL() && !session->start(960, 540, kHostName, &error)) ok = false;
  report.parameters = host.parameters();
  report.hostGL = session->glDescription();
  report.toolVersion = buildVersion();
  session->finish();

  if (ok) std::fputs((json ? formatJson(report) : markdown ? formatMarkdown(report) : formatText(report)).c_str(), stdout);
  else printError(error);
  int broken = session->reportErrors();
  return ok && broken == 0 ? kExitOk : kExitPlugin;
}

}  // namespace ruvofx
