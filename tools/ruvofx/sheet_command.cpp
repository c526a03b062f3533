// A contact sheet: the same moment rendered once per option of one option parameter (for Ruvo
// Fire, its palettes), laid out in a grid behind the input itself, so a look can be judged and
// shown at a glance.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/fxhost/frame_driver.h"
#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/pixels.h"
#include "tools/fxhost/plugin_session.h"
#include "tools/fxhost/program_environment.h"
#include "tools/fxhost/setting_ramps.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/frame_source.h"
#include "tools/ruvofx/output_safety.h"

namespace ruvofx {
namespace {

constexpr double kFps = 30;
constexpr int kRunUpFrames = 8;
constexpr int kGap = 4;
constexpr uint8_t kBackground[3] = {20, 20, 22};

struct SheetOptions {
  std::string plugin, out, input, vary;
  bool sizeGiven = false;
  Size size{480, 270};
  double time = 2;
  int columns = 3;
  std::vector<Setting> settings;
  bool help = false;
};

bool parseTime(const std::string& text, double* out, std::string* error) {
  if (parseNumber(text, out) && *out >= 0 && *out <= 1e6) return true;
  *error = "--time expects seconds from 0 to 1000000, got \"" + text + "\"";
  return false;
}

bool parseColumns(const std::string& text, int* out, std::string* error) {
  double number = 0;
  if (parseNumber(text, &number) && number >= 1 && number <= 64 && number == std::floor(number)) {
    *out = static_cast<int>(number);
    return true;
  }
  *error = "--columns expects a whole number from 1 to 64, got \"" + text + "\"";
  return false;
}

// The sheet shows one moment, so a --set value must hold still.
bool addStillSetting(const std::string& text, std::vector<Setting>* settings, std::string* error) {
  Setting setting;
  if (!parseSetting(text, &setting, error)) return false;
  if (!setting.to.empty()) {
    *error = "sheet shows one moment: --set takes NAME=VALUE here, not a ramp";
    return false;
  }
  settings->push_back(setting);
  return true;
}

std::vector<fxhost::Option> sheetOptionTable(SheetOptions* o) {
  return {
      fxhost::textOption("--out", "FILE.png", "the sheet", &o->out),
      fxhost::textOption("--input", "FILE", "the input picture (default: the built-in animated figure)", &o->input),
      fxhost::textOption("--vary", "NAME",
                         "the option parameter to go through, by name or display name (default: the plugin's first "
                         "one)",
                         &o->vary),
      fxhost::parsedOption("--size", "WxH",
                           "size of one tile, both between 16 and 8192 (default: the input picture's size, else "
                           "480x270)",
                           &o->size, parseSize, &o->sizeGiven),
      fxhost::parsedOption("--time", "T",
                           "the moment shown, in seconds (default 2). Each tile is the last of a short run of frames "
                           "at 30 fps ending at T, so effects that smooth over time have settled.",
                           &o->time, parseTime),
      fxhost::parsedOption("--columns", "N", "tiles per row (default 3)", &o->columns, parseColumns),
      {"--set", "NAME=VALUE", "as for render; applies to every tile",
       [o](const std::string& text, std::string* error) { return addStillSetting(text, &o->settings, error); }, true},
  };
}

bool parseSheetOptions(const std::vector<std::string>& args, SheetOptions* out, std::string* error) {
  SheetOptions options;
  if (!fxhost::readOptions(args, sheetOptionTable(&options), "ruvofx sheet", &options.plugin, &options.help, error))
    return false;
  if (!options.help && !isPngPath(options.out)) {
    *error = "sheet needs --out FILE.png";
    return false;
  }
  *out = options;
  return true;
}

// Lays a premultiplied tile over the background into its cell of the sheet.
void placeTile(const fxhost::Image& premultiplied, int cell, int columns, fxhost::Image* sheet) {
  const int x0 = kGap + (cell % columns) * (premultiplied.width + kGap);
  const int y0 = kGap + (cell / columns) * (premultiplied.height + kGap);
  for (int y = 0; y < premultiplied.height; ++y)
    for (int x = 0; x < premultiplied.width; ++x) {
      const uint8_t* s = premultiplied.pixel(x, y);
      uint8_t* d = sheet->pixel(x0 + x, y0 + y);
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::min(255, s[c] + (kBackground[c] * (255 - s[3]) + 127) / 255));
      d[3] = 255;
    }
}

// The option parameter the sheet goes through: --vary's, else the plugin's first. Null with the
// reason when there is none.
const fxhost::ParameterInfo* variedParameter(const std::vector<fxhost::ParameterInfo>& parameters,
                                             const std::string& vary, std::string* error) {
  const fxhost::ParameterInfo* varied = vary.empty() ? nullptr : fxhost::findParameter(vary, parameters);
  for (const auto& p : parameters)
    if (!varied && vary.empty() && p.type == ffgl_kit::kParamOption) varied = &p;
  if (varied && varied->type == ffgl_kit::kParamOption) return varied;
  *error = vary.empty() ? std::string("the plugin has no option parameter to go through")
                        : "the plugin has no option parameter \"" + vary + "\"";
  return nullptr;
}

// A sheet of `tiles` cells of `size`, `columns` to a row, all background.
fxhost::Image emptySheet(Size size, int tiles, int columns) {
  const int rows = (tiles + columns - 1) / columns;
  fxhost::Image sheet(kGap + columns * (size.width + kGap), kGap + rows * (size.height + kGap));
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      uint8_t* d = sheet.pixel(x, y);
      d[0] = kBackground[0], d[1] = kBackground[1], d[2] = kBackground[2], d[3] = 255;
    }
  return sheet;
}

// What every tile is rendered with: the plugin, its frame driver, the input and the settings.
struct TileRun {
  fxhost::PluginSession& session;
  fxhost::FrameDriver& driver;
  FrameSource& source;
  const std::vector<fxhost::ParameterRamp>& ramps;
  const fxhost::ParameterInfo& varied;
  double time;
};

// One option's tile: an instance of its own, so no tile inherits the analysis history (mask
// smoothing, body physics) of the one before, run up over a few frames ending at the moment
// shown, as a host shows it after the run-up. Frames go through the frame driver as render's do,
// with the host's time and beat.
bool renderTile(const TileRun& run, size_t option, fxhost::InputTexture& input, fxhost::OutputTarget& output,
                fxhost::Image* tile, std::string* error) {
  const Size size{output.width(), output.height()};
  fxhost::PluginHost& host = run.session.host();
  if (!run.session.start(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height), kHostName, error))
    return false;
  bool ok = true;
  for (const fxhost::ParameterRamp& ramp : run.ramps)
    if (ok && !host.setParameter(ramp.index, ramp.from)) {
      *error = "the plugin refused --set " + ramp.name;
      ok = false;
    }
  if (ok && !host.setParameter(run.varied.index, static_cast<float>(option))) {
    *error = "the plugin refused option " + std::to_string(option) + " of " + run.varied.name;
    ok = false;
  }
  fxhost::Image picture;
  for (int k = 0; ok && k < kRunUpFrames; ++k) {
    const double seconds = std::max(0.0, run.time - (kRunUpFrames - 1 - k) / kFps);
    ok = run.source.frame(0, seconds, &picture, error);
    if (!ok) break;
    fxhost::uploadInput(picture, &input);
    output.clear();
    ok = run.driver.runFrame(k, seconds, input, output, error);
    if (!ok) *error += " (option " + run.varied.options[option] + ")";
  }
  if (ok) *tile = output.read();
  run.session.stop();
  return ok;
}

// The input's tile, then one per option; false with the reason at the first that fails.
bool renderTiles(const TileRun& run, int columns, fxhost::Image* sheet, std::string* error) {
  const Size size = run.source.size();
  // The GL objects go before the session finishes, while the context is surely current.
  fxhost::InputTexture input;
  fxhost::OutputTarget output(size.width, size.height);
  if (!output.complete()) {
    *error = "cannot make an RGBA8 framebuffer of " + std::to_string(size.width) + "x" + std::to_string(size.height);
    return false;
  }
  fxhost::Image tile;
  if (!run.source.frame(0, run.time, &tile, error)) return false;
  fxhost::premultiply(&tile);
  placeTile(tile, 0, columns, sheet);
  for (size_t option = 0; option < run.varied.options.size(); ++option) {
    if (!renderTile(run, option, input, output, &tile, error)) return false;
    placeTile(tile, static_cast<int>(option) + 1, columns, sheet);
  }
  return true;
}

// The input checked and the sheet's folder ready; returns the exit status.
int prepareSheet(const SheetOptions& options, FrameSource* source, std::string* error) {
  if (!source->open(options.input, options.sizeGiven, options.size, FitMode::kFit, error)) return kExitInput;
  if (source->available() > 0) {
    *error = "sheet takes one input picture, not a directory or a clip";
    return kExitUsage;
  }
  if (!refuseWritingOverInputs(options.out, source->inputPaths(), error)) return kExitOutput;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::u8path(options.out).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  return kExitOk;
}

int sheet(const SheetOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  FrameSource source;
  const int prepared = prepareSheet(options, &source, &error);
  if (prepared != kExitOk) return printError(error), prepared;

  // Must be in the environment before the plugin creates its instance and reads it.
  fxhost::setEnvironment("FX_HOST_CLOCK", "1");
  std::unique_ptr<fxhost::PluginSession> session = fxhost::PluginSession::open(options.plugin, true, &error);
  if (!session) return printError(error), kExitPlugin;
  fxhost::PluginHost& host = session->host();
  fxhost::PluginIdentity identity;
  if (!host.identity(&identity) || identity.type != ffgl_kit::kTypeEffect) {
    printError("sheet renders effect plugins only");
    session->finish();
    return kExitPlugin;
  }
  const std::vector<fxhost::ParameterInfo> parameters = host.parameters();
  const fxhost::ParameterInfo* varied = variedParameter(parameters, options.vary, &error);
  std::vector<fxhost::ParameterRamp> ramps;
  if (!varied || !fxhost::resolveRamps(options.settings, parameters, &ramps, &error)) {
    printError(error);
    session->finish();
    return kExitUsage;
  }

  const Size size = source.size();
  const int tiles = 1 + static_cast<int>(varied->options.size());
  const int columns = std::min(options.columns, tiles);
  fxhost::Image sheet = emptySheet(size, tiles, columns);
  fxhost::FrameDriver driver(host);
  const bool ok = renderTiles({*session, driver, source, ramps, *varied, options.time}, columns, &sheet, &error);
  session->finish();
  const bool written = ok && fxhost::writePng(options.out, sheet, &error);
  if (!written) printError(error);
  const int broken = session->reportErrors();
  if (!ok || broken > 0) return kExitPlugin;
  if (!written) return kExitOutput;
  printWritten(options.out, tiles, "tile", size.width, size.height,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return kExitOk;
}

std::string helpText() {
  SheetOptions unused;
  return fxhost::helpText(
      {"ruvofx sheet PLUGIN --out FILE.png [options]",
       "Renders one moment once for every option of an option parameter and writes the tiles as one\n"
       "opaque picture on a dark background: first the input itself, then one tile per option, in\n"
       "option order, left to right and top to bottom.\n"},
      sheetOptionTable(&unused));
}

}  // namespace

int runSheet(const std::vector<std::string>& args) {
  return fxhost::runCommand(args, parseSheetOptions, helpText(), sheet);
}

}  // namespace ruvofx
