#include "tools/bench/bench_run.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "tools/allocation_counter/allocation_counter.h"
#include "tools/bench/gl_call_counter.h"
#include "tools/bench/pass_breakdown.h"
#include "tools/bench/results_table.h"
#include "tools/bench/size_measurement.h"
#include "tools/bench/stopwatch.h"
#include "tools/fxhost/exit_status.h"
#include "tools/fxhost/frame_driver.h"
#include "tools/fxhost/messages.h"
#include "tools/fxhost/setting_ramps.h"
#include "tools/fxhost/plugin_session.h"
#include "tools/fxhost/program_environment.h"

namespace bench {
namespace {

// The debris rows: the same settings with debris on, the moving demo figure shedding Gas Fire.
const std::vector<fxhost::Setting> kDebrisSettings = {{"Debris", "1"}, {"Material", "Gas Fire"}};

// The plugin initialised in our GL context. Every call into it, checked or not, goes through the
// allocation counter and the GL call counter.
std::unique_ptr<fxhost::PluginSession> openCounted(const std::string& path, std::string* error) {
  return fxhost::PluginSession::open(path, true, error, [](ffgl_kit::PlugMainFn plugMain) {
    return countingGLCalls(allocations::CountingPlugMain(plugMain));
  });
}

// Only an effect can be measured against a copy of its input.
bool identifyEffect(fxhost::PluginHost& host, fxhost::PluginIdentity* identity, std::string* error) {
  if (!host.identity(identity)) {
    *error = "the plugin gave no plugin information";
    return false;
  }
  if (identity->type == ffgl_kit::kTypeEffect) return true;
  *error = "only effect plugins can be measured against a copy of their input";
  return false;
}

// The settings as ruvofx resolves them; a value beyond its range is brought into it with a warning.
bool resolveValues(const std::vector<fxhost::Setting>& settings, const std::vector<fxhost::ParameterInfo>& parameters,
                   std::vector<std::pair<uint32_t, float>>* values, std::string* error) {
  std::vector<fxhost::ParameterRamp> ramps;
  if (!fxhost::resolveRamps(settings, parameters, &ramps, error)) return false;
  for (const fxhost::ParameterRamp& ramp : ramps) values->emplace_back(ramp.index, ramp.from);
  return true;
}

// What is measured: the plugin with the --set values and, for the debris rows, with debris on too.
struct Subjects {
  MeasuredPlugin plain, withDebris;
};

bool resolveSubjects(fxhost::PluginSession& session, fxhost::FrameDriver& driver, const BenchOptions& options,
                     Subjects* out, std::string* error) {
  const std::vector<fxhost::ParameterInfo> parameters = session.host().parameters();
  out->plain = {&session, &session.host(), &driver, {}};
  if (!resolveValues(options.settings, parameters, &out->plain.values, error)) return false;
  out->withDebris = out->plain;
  if (!options.debrisRow || resolveValues(kDebrisSettings, parameters, &out->withDebris.values, error)) return true;
  *error = "no debris row: " + *error + " (use --debris off)";
  return false;
}

bool installGLCallCounting() {
  std::string reason;
  const bool installed = installGLCallCounter(&reason);
  if (!installed) std::fprintf(stderr, "GL calls not counted: %s\n", reason.c_str());
  return installed;
}

void printHeader(const fxhost::PluginIdentity& identity, const BenchOptions& options, const std::string& gl) {
  std::string settings;
  for (const fxhost::Setting& setting : options.settings)
    settings += (settings.empty() ? "" : " ") + setting.name + "=" + setting.value;
  std::printf("plugin   %s (%s), %s\n", identity.name.c_str(), identity.id.c_str(), options.plugin.c_str());
  std::printf("GL       %s\n", gl.c_str());
  std::printf("frames   %d timed after %d warm-up per size; plugin, copy and naive fire frames alternate\n",
              options.frames, options.warmup);
  std::printf("settings %s\n", settings.empty() ? "defaults" : settings.c_str());
  std::fflush(stdout);
}

bool measureRow(const MeasuredPlugin& plugin, fxhost::Size size, bool debris, const BenchOptions& options,
                std::vector<SizeResult>* results, std::string* error) {
  std::fprintf(stderr, "measuring %dx%d%s ...\n", size.width, size.height, debris ? " with debris" : "");
  const Clock::time_point start = Clock::now();
  SizeResult result;
  result.debris = debris;
  if (!measureSize(plugin, size, {options.warmup, options.frames}, &result, error)) return false;
  std::fprintf(stderr, "  done in %.1f s\n", millisecondsSince(start) / 1000);
  results->push_back(std::move(result));
  return true;
}

// Every size, each followed by its debris row; stops at the first that fails, keeping the rows
// measured before it.
bool measureAll(const Subjects& subjects, const BenchOptions& options, std::vector<SizeResult>* results,
                std::string* error) {
  for (const fxhost::Size& size : options.sizes) {
    if (!measureRow(subjects.plain, size, false, options, results, error)) return false;
    if (options.debrisRow && !measureRow(subjects.withDebris, size, true, options, results, error)) return false;
  }
  return true;
}

bool breakDownPasses(const BenchOptions& options, const std::string& self, std::string* error) {
  PassBreakdown breakdown;
  bool brokenDown = false;
  const bool measured = measurePasses(self, options.plugin, options.sizes, options.warmup, options.settings,
                                      options.passes, &breakdown, &brokenDown, error);
  if (brokenDown) printPassBreakdown(breakdown);
  return measured;
}

// The host's reports of broken calls, then the error that stopped the run, if one did.
int endRun(const fxhost::PluginHost& host, bool ok, const std::string& error) {
  for (const std::string& e : host.errors()) fxhost::printError(e);
  if (!ok) fxhost::printError(error);
  return ok && host.errors().empty() ? fxhost::kExitOk : fxhost::kExitPlugin;
}

}  // namespace

int runBench(const BenchOptions& options, const std::string& self) {
  // Must be in the environment before the plugin creates its instance and reads it: the frames
  // then follow the host's time and not the wall clock, so every run animates alike.
  fxhost::setEnvironment("FX_HOST_CLOCK", "1");
  std::string error;
  std::unique_ptr<fxhost::PluginSession> session = openCounted(options.plugin, &error);
  if (!session) {
    fxhost::printError(error);
    return fxhost::kExitPlugin;
  }
  fxhost::PluginHost& host = session->host();
  fxhost::PluginIdentity identity;
  if (!identifyEffect(host, &identity, &error)) {
    session->finish();
    return endRun(host, false, error);
  }
  fxhost::FrameDriver driver(host);
  Subjects subjects;
  if (!resolveSubjects(*session, driver, options, &subjects, &error)) {
    session->finish();
    fxhost::printError(error);
    return fxhost::kExitUsage;
  }
  const bool glCallsCounted = installGLCallCounting();
  printHeader(identity, options, session->glDescription());
  std::vector<SizeResult> results;
  const bool measured = measureAll(subjects, options, &results, &error);
  session->finish();
  if (!results.empty()) printResults(results, glCallsCounted);
  return endRun(host, measured && breakDownPasses(options, self, &error), error);
}

}  // namespace bench
