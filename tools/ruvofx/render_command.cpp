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

const char kHelp[] =
    "Usage: ruvofx render PLUGIN --out FILE.png|DIR|CLIP [--input FILE.png|DIR|CLIP] [--size WxH]\n"
    "                     [--fit stretch|fit|fill] [--over input|black|#RRGGBB|FILE.png]\n"
    "                     [--frames N] [--fps F] [--preset FILE.json]\n"
    "                     [--set NAME=VALUE|NAME=FROM..TO]... [--overwrite]\n"
    "                     [--host-state NAME[,NAME...]|all] [--quiet]\n"
    "\n"
    "Runs the plugin as a host would and writes what it draws as PNG files or a video clip.\n"
    "\n"
    "  --out FILE.png      one frame goes to FILE.png\n"
    "  --out DIR           frames go to DIR/frame_0000.png, DIR/frame_0001.png, ... A folder that\n"
    "                      already holds such frames is refused, so two renders never mix.\n"
    "  --out CLIP          a video, by its extension: .mp4 (H.264, no alpha), .webm (VP9 with\n"
    "                      alpha), .mov (ProRes 4444 with alpha) or .gif (looping, one palette\n"
    "                      made for the clip). The file appears only once it is complete.\n"
    "  --input FILE.png    this picture is the input of every frame\n"
    "  --input DIR         DIR's .png files in name order, one per frame (--frames defaults to\n"
    "                      their number)\n"
    "  --input CLIP        a video (.mp4, .m4v, .mov, .webm, .mkv, .avi, .gif), with its alpha\n"
    "                      where it has one; --frames defaults to its length, --fps to its rate.\n"
    "                      Without --input: a built-in animated figure on a transparent\n"
    "                      background (see ruvofx demo --help).\n"
    "  --size WxH          render size, both between 16 and 8192 (default: the input's size,\n"
    "                      else 960x540)\n"
    "  --fit MODE          how an input of another size is scaled: fit (default: all of it,\n"
    "                      aspect kept, transparent bars), fill (aspect kept, the overhang cut\n"
    "                      off) or stretch\n"
    "  --over WHAT         lays the output over the input frame (input), a colour (black,\n"
    "                      #RRGGBB) or a PNG picture scaled to fill the frame; the result is\n"
    "                      opaque. Default for .mp4 and .gif: black when the first input frame\n"
    "                      has transparency (a keyed performer would show twice, untouched\n"
    "                      beside its burning self), else the input; for the rest nothing, the\n"
    "                      alpha is kept.\n"
    "  --frames N          number of frames (default 1)\n"
    "  --fps F             frame k is rendered at time k/F seconds (default 30)\n"
    "  --set NAME=VALUE    sets a parameter before the first frame. NAME is its name or display\n"
    "                      name in any case, blanks and underscores alike (\"mask source\" for\n"
    "                      Mask_Source). VALUE is a number, brought into the parameter's range\n"
    "                      with a warning, or for an option parameter one of its option texts in\n"
    "                      any case, the start of one (\"Alpha\" for \"Alpha (RuvoAlpha)\"), or its\n"
    "                      number, from 0. Repeat for more parameters.\n"
    "  --set NAME=FROM..TO moves the parameter from FROM on the first frame to TO on the last,\n"
    "                      linearly; an option parameter steps through the options between.\n"
    "  --preset FILE.json  every parameter's value from a preset saved by ruvofx play, a JSON\n"
    "                      object such as {\"Palette\": \"Blue Flame\", \"Height\": 0.85}; --set\n"
    "                      given as well wins. A fault in it is a bad input (exit status 3),\n"
    "                      named with the file and line\n"
    "  --host-state LIST   GL state this host leaves set around every process call, as real hosts\n"
    "                      do, to reproduce a user's report: comma-separated names from the list\n"
    "                      at the end, or all. Each is set just before the call, must be found as\n"
    "                      it was set just after it (else it is reported), and is taken back.\n"
    "  --overwrite         removes the frames (frame_NNNN.png) an earlier render left in --out DIR\n"
    "                      before writing; every other file stays\n"
    "  --quiet             no progress line (it is only drawn when stderr is a terminal) and no\n"
    "                      line saying what was written; warnings and errors still show\n"
    "\n"
    "PNG files are read and written as straight (non-premultiplied) RGBA. The plugin gets\n"
    "premultiplied RGBA8 textures, larger than their content as in real hosts, and its output is\n"
    "un-premultiplied before writing. Each frame gets time k/F, 120 bpm beat information, and\n"
    "FX_HOST_CLOCK=1 is set so the plugin follows that time and not the wall clock. Clips are\n"
    "read and written by the ffmpeg program (Debian package ffmpeg), which must be on PATH.\n"
    "A render never writes over its own input (--input, or --over FILE.png), by any path.\n"
    "\n"
    "Every call into the plugin is checked against the GL state a host hands over and against\n"
    "glGetError; any broken item is reported. Exit statuses: see ruvofx --help.\n";

// The help, with the host state --host-state can leave.
std::string helpText() {
  std::string text = std::string(kHelp) + "\nHost state for --host-state:\n";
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
