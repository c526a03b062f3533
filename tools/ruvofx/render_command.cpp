#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/pixels.h"
#include "tools/ruvofx/background.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/frame_source.h"
#include "tools/ruvofx/platform.h"
#include "tools/ruvofx/plugin_session.h"
#include "tools/ruvofx/progress.h"
#include "tools/ruvofx/video_output.h"

namespace ruvofx {
namespace {

const char kHelp[] =
    "Usage: ruvofx render PLUGIN --out FILE.png|DIR|CLIP [--input FILE.png|DIR|CLIP] [--size WxH]\n"
    "                     [--fit stretch|fit|fill] [--over input|black|#RRGGBB|FILE.png]\n"
    "                     [--frames N] [--fps F] [--set NAME=VALUE|NAME=FROM..TO]...\n"
    "                     [--host-state NAME[,NAME...]|all] [--quiet]\n"
    "\n"
    "Runs the plugin as a host would and writes what it draws as PNG files or a video clip.\n"
    "\n"
    "  --out FILE.png      one frame goes to FILE.png\n"
    "  --out DIR           frames go to DIR/frame_0000.png, DIR/frame_0001.png, ...\n"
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
    "                      opaque. Default: input for .mp4 and .gif, nothing (alpha kept) else.\n"
    "  --frames N          number of frames (default 1)\n"
    "  --fps F             frame k is rendered at time k/F seconds (default 30)\n"
    "  --set NAME=VALUE    sets a parameter before the first frame. VALUE is a number, or for an\n"
    "                      option parameter one of its option texts (a number there is the\n"
    "                      option's index). Repeat for more parameters.\n"
    "  --set NAME=FROM..TO moves the parameter from FROM on the first frame to TO on the last,\n"
    "                      linearly; an option parameter steps through the options between.\n"
    "  --host-state LIST   GL state this host leaves set around every process call, as real hosts\n"
    "                      do, to reproduce a user's report: comma-separated names from the list\n"
    "                      at the end, or all. Each is set just before the call, must be found as\n"
    "                      it was set just after it (else it is reported), and is taken back.\n"
    "  --quiet             no progress line (it is only drawn when stderr is a terminal)\n"
    "\n"
    "PNG files are read and written as straight (non-premultiplied) RGBA. The plugin gets\n"
    "premultiplied RGBA8 textures, larger than their content as in real hosts, and its output is\n"
    "un-premultiplied before writing. Each frame gets time k/F, 120 bpm beat information, and\n"
    "FX_HOST_CLOCK=1 is set so the plugin follows that time and not the wall clock. Clips are\n"
    "read and written by the ffmpeg program (Debian package ffmpeg), which must be on PATH.\n"
    "\n"
    "Every call into the plugin is checked against the GL state a host hands over and against\n"
    "glGetError; any broken item is reported and makes the exit status non-zero (2 for a bad\n"
    "command line or an input that cannot be read).\n";

enum class OutputKind { kPngFile, kPngDirectory, kVideo };

struct OutputPlan {
  OutputKind kind = OutputKind::kPngDirectory;
  VideoFormat format = VideoFormat::kMp4;
};

std::string outputPath(const RenderOptions& options, int k, bool single) {
  if (single) return options.out;
  char name[32];
  std::snprintf(name, sizeof name, "frame_%04d.png", k);
  return (std::filesystem::u8path(options.out) / name).u8string();
}

// What --out names, by its extension. An existing directory stays a directory whatever its name.
bool classifyOutput(const std::string& out, OutputPlan* plan, std::string* error) {
  std::error_code ec;
  const std::string extension = extensionOf(out);
  if (isPngPath(out)) {
    plan->kind = OutputKind::kPngFile;
  } else if (videoFormatFor(out, &plan->format)) {
    plan->kind = OutputKind::kVideo;
  } else if (extension.empty() || std::filesystem::is_directory(std::filesystem::u8path(out), ec)) {
    plan->kind = OutputKind::kPngDirectory;
  } else {
    *error = "cannot write ." + extension + " files: --out takes FILE.png, a directory, or a clip .mp4, .webm, .mov "
             "or .gif";
    return false;
  }
  return true;
}

bool makeOutputDirectory(const RenderOptions& options, const OutputPlan& plan, std::string* error) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::u8path(options.out);
  if (plan.kind != OutputKind::kPngDirectory) dir = dir.parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) {
    *error = "cannot create " + dir.u8string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

int runRender(const std::vector<std::string>& args) {
  RenderOptions options;
  std::string error;
  if (!parseRenderOptions(args, &options, &error)) {
    printError(error);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(kHelp, stdout);
    std::fputs("\nHost state for --host-state:\n", stdout);
    for (const fxhost::LeftoverName& n : fxhost::leftoverNames()) std::printf("  %-17s %s\n", n.name, n.description);
    return kExitOk;
  }

  // Everything that can be checked before the plugin is loaded, so a bad command line or input
  // costs no plugin start and leaves no output behind.
  OutputPlan plan;
  FrameSource source;
  if (!classifyOutput(options.out, &plan, &error) ||
      !source.open(options.input, options.sizeGiven, options.size, options.fit, &error)) {
    printError(error);
    return kExitUsage;
  }
  int frames = options.frames;
  if (source.available() > 0) {
    if (!options.framesGiven) frames = source.available();
    if (frames > source.available()) {
      printError("--input " + options.input + " has " + std::to_string(source.available()) + " frames, fewer than --frames " +
                 std::to_string(frames));
      return kExitUsage;
    }
  }
  if (plan.kind == OutputKind::kPngFile && frames > 1) {
    printError("--out " + options.out + " is a single file, but " + std::to_string(frames) +
               " frames are rendered; give a directory or a clip");
    return kExitUsage;
  }
  const double fps = options.fpsGiven || source.fps() <= 0 ? options.fps : source.fps();
  const Size size = source.size();
  std::string over = options.over;
  if (over.empty() && plan.kind == OutputKind::kVideo && !keepsAlpha(plan.format)) over = "input";
  Background background;
  if ((!over.empty() && !parseBackground(over, size, &background, &error)) ||
      !makeOutputDirectory(options, plan, &error)) {
    printError(error);
    return kExitUsage;
  }
  VideoOutput video;
  if (plan.kind == OutputKind::kVideo && !video.open(options.out, plan.format, size, fps, &error)) {
    printError(error);
    return kExitUsage;
  }

  // Must be in the environment before the plugin creates its instance and reads it.
  setEnvironment("FX_HOST_CLOCK", "1");
  std::unique_ptr<PluginSession> session = PluginSession::open(options.plugin, true, &error);
  if (!session) {
    printError(error);
    return kExitFailure;
  }
  fxhost::PluginHost& host = session->host();
  fxhost::PluginIdentity identity;
  if (!host.identity(&identity)) {
    printError("the plugin gave no plugin information");
    session->finish();
    return kExitFailure;
  }
  if (identity.type == ffgl::kTypeMixer) {
    printError("mixer plugins are not supported: ruvofx renders one input");
    session->finish();
    return kExitFailure;
  }
  const std::vector<fxhost::ParameterInfo> parameters = host.parameters();
  std::vector<ParameterRamp> ramps;
  for (const Setting& setting : options.settings) {
    ParameterRamp ramp;
    if (!resolveRamp(setting, parameters, &ramp, &error)) {
      printError(error);
      session->finish();
      return kExitUsage;
    }
    ramps.push_back(ramp);
  }

  const auto width = static_cast<uint32_t>(size.width), height = static_cast<uint32_t>(size.height);
  bool ok = session->start(width, height, &error);
  host.leftovers().choose(options.hostState);
  Progress progress(frames, !options.quiet && errorsGoToTerminal());
  bool unreadableInput = false;  // a clip or picture that fails half-way is a bad input too
  {
    // The GL objects go before the session finishes, while the context is surely current.
    fxhost::InputTexture input;
    fxhost::OutputTarget output(size.width, size.height,
                                fxhost::needsDepthStencil(options.hostState) ? fxhost::HostDepthStencil::kAttached
                                                                             : fxhost::HostDepthStencil::kNone);
    if (ok && !output.complete()) {
      error = "cannot make an RGBA8 framebuffer of " + std::to_string(width) + "x" + std::to_string(height);
      ok = false;
    }
    const bool effect = identity.type == ffgl::kTypeEffect;
    // A source plugin has no input to lie over.
    if (!effect && background.kind == Background::Kind::kInput) background.kind = Background::Kind::kColour;
    // Hosts send the time only to plugins that ask for it.
    const bool takesTime = host.capability(ffgl::kCapSetTime) == ffgl::kTrue;
    fxhost::Image picture;
    for (int k = 0; ok && k < frames; ++k) {
      const double seconds = k / fps;
      for (const ParameterRamp& ramp : ramps) {
        if (k > 0 && ramp.from == ramp.to) continue;
        const float value = rampValue(ramp, k, frames);
        if (!host.setParameter(ramp.index, value)) {
          error = "the plugin refused --set " + parameters[ramp.index].name + "=" + std::to_string(value);
          ok = false;
        }
      }
      if (!ok) break;
      if (effect) {
        if (!source.frame(k, seconds, &picture, &error)) {
          ok = false;
          unreadableInput = true;
          break;
        }
        fxhost::Image premultiplied = picture;
        fxhost::premultiply(&premultiplied);
        input.upload(premultiplied);
      }
      output.clear();
      // Four beats to the bar at 120 bpm: the bar phase is the fractional count of bars so far.
      const double bpm = 120, bars = seconds * bpm / 60 / 4;
      if (takesTime && !host.setTime(seconds)) {
        error = "the plugin refused the time of frame " + std::to_string(k);
        ok = false;
        break;
      }
      host.setBeat(static_cast<float>(bpm), static_cast<float>(bars - std::floor(bars)));
      if (!host.processFrame(effect ? input.handle() : 0, width, height,
                             static_cast<uint32_t>(input.hardwareWidth()), static_cast<uint32_t>(input.hardwareHeight()),
                             output.framebuffer(), width, height)) {
        error = "the plugin failed to process frame " + std::to_string(k);
        ok = false;
        break;
      }
      fxhost::Image result = output.read();
      layOver(background, picture, &result);
      fxhost::unpremultiply(&result);
      if (plan.kind == OutputKind::kVideo)
        ok = video.write(result, &error);
      else
        ok = fxhost::writePng(outputPath(options, k, plan.kind == OutputKind::kPngFile), result, &error);
      if (ok) progress.update(k + 1);
    }
  }
  progress.end();
  source.close();
  session->finish();
  if (ok && plan.kind == OutputKind::kVideo) ok = video.finish(&error);
  if (!ok) {
    video.abandon();
    printError(error);
  }
  int broken = session->reportErrors();
  if (unreadableInput) return kExitUsage;
  return ok && broken == 0 ? kExitOk : kExitFailure;
}

}  // namespace ruvofx
