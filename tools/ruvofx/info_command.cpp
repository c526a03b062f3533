// ruvofx info: what a plugin says about itself, as a table, JSON or the parameter reference.
#include <cstdio>

#include "tools/fxhost/option_parser.h"
#include "tools/fxhost/plugin_session.h"
#include "tools/ruvofx/build_version.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/info_format.h"

namespace ruvofx {
namespace {

struct InfoOptions {
  std::string plugin;
  bool json = false;
  bool markdown = false;
  bool help = false;
};

// The returned options hold pointers into *o, so that object must outlive the use of the table.
std::vector<fxhost::Option> infoOptionTable(InfoOptions* o) {
  return {
      fxhost::switchOption("--json", "print one JSON object instead of the table", &o->json),
      fxhost::switchOption("--markdown",
                           "print the parameter reference as a Markdown page: name, display name, range, default, "
                           "options and what each does (as the plugin describes it)",
                           &o->markdown),
  };
}

// Parses into a local InfoOptions and copies it out only at the end, so *out keeps its old values
// when reading fails or both formats are asked for.
bool parseInfoOptions(const std::vector<std::string>& args, InfoOptions* out, std::string* error) {
  InfoOptions options;
  if (!fxhost::readOptions(args, infoOptionTable(&options), "ruvofx info", &options.plugin, &options.help, error))
    return false;
  if (options.json && options.markdown) {
    *error = "info prints --json or --markdown, not both";
    return false;
  }
  *out = options;
  return true;
}

std::string helpText() {
  // The table needs an object to point into, even when it only supplies the option names and
  // texts.
  InfoOptions unused;
  return fxhost::helpText(
      {"ruvofx info PLUGIN [--json | --markdown]",
       "Shows the plugin's identity (id, name, type, API and plugin version), its answers to the\n"
       "capability queries (set time, minimum and maximum input frames, top-left texture orientation)\n"
       "and its parameters with name, display name, type, default, range and option texts, and the\n"
       "version of ruvofx itself.\n",
       "A GL context is made as for a render, and the calls are checked against the GL state a host\n"
       "hands over; any broken item or GL error is reported and makes the exit status 1.\n"},
      infoOptionTable(&unused));
}

// Collects the whole report first, closes the session, then prints. A failed step sets ok to false
// and keeps its reason in error, and the later steps still run so that the session is finished and
// its errors are reported.
int info(const InfoOptions& options) {
  std::string error;
  std::unique_ptr<fxhost::PluginSession> session = fxhost::PluginSession::open(options.plugin, false, &error);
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
  // Without GL no instance is started and the parameters are listed all the same. After a failed
  // start the list is fetched too, but the report is not printed.
  report.parameters = host.parameters();
  report.hostGL = session->glDescription();
  report.toolVersion = buildVersion();
  // The report holds its own strings and parameter list by now, so printing does not depend on the
  // session still running.
  session->finish();

  if (ok)
    std::fputs((options.json ? formatJson(report) : options.markdown ? formatMarkdown(report) : formatText(report)).c_str(),
               stdout);
  else printError(error);
  // Asked after finish and on the failure path too. A report can therefore be printed in full and
  // the command still return kExitPlugin, because broken items count against the plugin.
  int broken = session->reportErrors();
  return ok && broken == 0 ? kExitOk : kExitPlugin;
}

}  // namespace

int runInfo(const std::vector<std::string>& args) { return fxhost::runCommand(args, parseInfoOptions, helpText(), info); }

}  // namespace ruvofx
