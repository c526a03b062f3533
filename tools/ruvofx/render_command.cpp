// ruvofx render: the command's help and its course, from the command line to the last frame.
#include <chrono>
#include <cstdio>
#include <memory>

#include "tools/fxhost/program_environment.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/output_safety.h"
#include "tools/fxhost/setting_ramps.h"
#include "tools/ruvofx/platform.h"
#include "tools/fxhost/plugin_session.h"
#include "tools/ruvofx/preset_file.h"
#include "tools/ruvofx/render_frames.h"
#include "tools/ruvofx/render_plan.h"
#include "tools/ruvofx/video_output.h"

namespace ruvofx {
namespace {

const char kNotes[] =
    "PNG files are read and written as straight (non-premultiplied) RGBA. The plugin gets\n"
    "premultiplied RGBA8 textures, larger than their content as in real hosts, and its output is\n"
    "un-premultiplied before writing. Each frame gets time k/F, 120 bpm beat information, and\n"
    "FX_HOST_CLOCK=1 is set so the plugin follows that time and not the wall clock. Clips are\n"
    "read and written by the ffmpeg program (Debian package ffmpeg), which must be on PATH.\n"
    "A render never writes over its own input (--input, or --over FILE.png), by any path.\n"
    "\n"
    "Every call into the plugin is checked against the GL state a host hands over and against\n"
    "glGetError; any broken item is reported. Exit statuses: see ruvofx --help.\n";

// The help, from the option table, with the host state --host-state can leave.
std::string helpText() {
  RenderOptions unused;
  std::string text = fxhost::helpText(
      {"ruvofx render PLUGIN --out FILE.png|DIR|CLIP [options]",
       "Runs the plugin as a host would and writes what it draws as PNG files or a video clip.\n", kNotes},
      renderOptionTable(&unused));
  text += "\nHost state for --host-state:\n";
  for (const fxhost::LeftoverName& n : fxhost::leftoverNames()) {
    char line[512];
    std::snprintf(line, sizeof line, "  %-17s %s\n", n.name, n.description);
    text += line;
  }
  return text;
}

// A plugin ruvofx can render says what it is, and is not a mixer.
bool checkRenderable(fxhost::PluginHost& host, std::string* error) {
  fxhost::PluginIdentity identity;
  if (!host.identity(&identity)) {
    *error = "the plugin gave no plugin information";
    return false;
  }
  if (identity.type != ffgl_kit::kTypeMixer) return true;
  *error = "mixer plugins are not supported: ruvofx renders one input";
  return false;
}

// The plugin loaded and started at the render size, as a host does. Null, with the reason
// printed, when it cannot be.
std::unique_ptr<fxhost::PluginSession> startPlugin(const std::string& path, Size size) {
  // Must be in the environment before the plugin creates its instance and reads it.
  fxhost::setEnvironment("FX_HOST_CLOCK", "1");
  std::string error;
  std::unique_ptr<fxhost::PluginSession> session = fxhost::PluginSession::open(path, true, &error);
  if (!session) {
    printError(error);
    return nullptr;
  }
  if (checkRenderable(session->host(), &error) &&
      session->start(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height), kHostName, &error))
    return session;
  printError(error);
  session->finish();
  session->reportErrors();
  return nullptr;
}

// The preset's values, then the --set values, which thereby win.
bool readSettings(const RenderOptions& options, std::vector<Setting>* out, std::string* error) {
  std::vector<PresetValue> preset;
  if (!options.preset.empty() && !readPresetFile(options.preset, &preset, error)) return false;
  *out = presetSettings(options.preset, preset);
  out->insert(out->end(), options.settings.begin(), options.settings.end());
  return true;
}

// An interruption stops whatever was going on, often with a failure of its own (ffmpeg ended by
// the same Ctrl-C): the interruption is what the user should read.
void printFailure(const std::string& error) { printError(interruptionRequested() ? "interrupted" : error); }

// What is settled before the plugin is loaded: the plan, and the clip opened for writing.
int prepareOutput(const RenderOptions& options, RenderPlan* plan, VideoOutput* video, std::string* error) {
  const int status = planRender(options, plan, error);
  if (status != kExitOk) return status;
  if (plan->kind == OutputKind::kVideo && !video->open(options.out, plan->format, plan->size, plan->fps, error))
    return kExitOutput;
  return kExitOk;
}

// The frames through the started plugin: the --set values resolved, the old frames removed, every
// frame rendered. Returns the exit status.
int renderWithPlugin(fxhost::PluginHost& host, const RenderOptions& options, const std::vector<Setting>& asked,
                     RenderPlan& plan, VideoOutput& video, std::string* error) {
  // Against the parameters the started instance lists, display names included.
  PluginSettings settings;
  settings.parameters = host.parameters();
  bool faultInPreset = false;
  if (!fxhost::resolveRamps(asked, settings.parameters, &settings.ramps, error, &faultInPreset))
    return faultInPreset ? kExitInput : kExitUsage;
  // Only now that the render can start: a bad --set must not cost the old frames.
  if (plan.kind == OutputKind::kPngDirectory && options.overwrite && !removeOldFrames(options.out, error))
    return kExitOutput;
  return renderFrames(host, options, plan, settings, video, error);
}

// The clip completed; or after a failure abandoned, so no half clip stays, and the failure printed.
int closeOutput(int status, const RenderPlan& plan, VideoOutput& video, std::string* error) {
  if (status == kExitOk && plan.kind == OutputKind::kVideo && !video.finish(error)) status = kExitOutput;
  if (status == kExitOk) return kExitOk;
  video.abandon();
  printFailure(*error);
  return status;
}

void printRendered(const RenderOptions& options, const RenderPlan& plan,
                   std::chrono::steady_clock::time_point started) {
  const std::string what = plan.kind == OutputKind::kPngDirectory ? frameRange(options.out, plan.frames) : options.out;
  printWritten(what, plan.frames, "frame", plan.size.width, plan.size.height,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

// The render, once its options are read. Returns the exit status, with every error printed in
// the order it happened.
int render(const RenderOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  // Before the plan, which makes the output's folder: a bad preset leaves nothing behind.
  std::vector<Setting> settingsAsked;
  if (!readSettings(options, &settingsAsked, &error)) {
    printError(error);
    return kExitInput;
  }
  RenderPlan plan;
  VideoOutput video;
  const int prepared = prepareOutput(options, &plan, &video, &error);
  if (prepared != kExitOk) {
    printFailure(error);
    return prepared;
  }
  std::unique_ptr<fxhost::PluginSession> session = startPlugin(options.plugin, plan.size);
  if (!session) return kExitPlugin;
  const int rendered = renderWithPlugin(session->host(), options, settingsAsked, plan, video, &error);
  plan.source.close();
  session->finish();
  const int status = closeOutput(rendered, plan, video, &error);
  const int broken = session->reportErrors();
  if (status != kExitOk) return status;
  if (broken > 0) return kExitPlugin;
  if (!options.quiet) printRendered(options, plan, started);
  return kExitOk;
}

}  // namespace

int runRender(const std::vector<std::string>& args) {
  return fxhost::runCommand(args, parseRenderOptions, helpText(), [](const RenderOptions& options) {
    catchInterruptions();
    const int status = render(options);
    // By now an unfinished clip is gone and ffmpeg has ended.
    if (interruptionRequested()) endInterrupted();
    return status;
  });
}

}  // namespace ruvofx
