// ruvofx play: the plugin live in a window, its parameters on a panel beside it.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "gl_kit/gl.h"
#include "tools/fxhost/program_environment.h"
#include "tools/ruvofx/camera_input.h"
#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/frame_rate.h"
#include "tools/ruvofx/input_hints.h"
#include "tools/fxhost/setting_ramps.h"
#include "tools/ruvofx/picture_view.h"
#include "tools/ruvofx/play_capture.h"
#include "tools/ruvofx/play_frames.h"
#include "tools/ruvofx/play_options.h"
#include "tools/ruvofx/play_panel.h"
#include "tools/ruvofx/play_window.h"
#include "tools/fxhost/plugin_session.h"
#include "tools/ruvofx/preset_file.h"

namespace ruvofx {
namespace {

const char kNotes[] =
    "Keys: space pause/play, . one step, s screenshot, r record on/off, p save preset,\n"
    "l loop on/off (off: a clip stops at its last frame and play pauses),\n"
    "f size follows window on/off, q or Esc quit.\n"
    "Needs a display; without one, ruvofx render writes the same frames to files.\n";

std::string helpText() {
  PlayOptions unused;
  return fxhost::helpText({"ruvofx play PLUGIN [options]",
                           "Plays the plugin in a window, on its input looping, with a panel of its parameters.\n",
                           kNotes},
                          playOptionTable(&unused));
}

// Before the preset and --set, which may choose otherwise.
void selectLumaKey(PlayState* state) {
  size_t position = 0;
  float value = 0;
  if (!findLumaKey(state->parameters, &position, &value)) return;
  state->values[position] = value;
  const fxhost::ParameterInfo& mask = state->parameters[position];
  std::printf("a camera has no alpha, so %s is set to \"Luma Key\"\n", mask.displayName.c_str());
}

// A preset file not made yet is where Save preset will write; play starts from the defaults.
bool presetToMake(const std::string& path) {
  std::error_code ec;
  if (path.empty() || std::filesystem::exists(std::filesystem::u8path(path), ec)) return false;
  std::printf("%s does not exist yet: play starts from the defaults, and Save preset (p) writes it\n", path.c_str());
  return true;
}

// Every parameter at its default, then the camera's luma key, then the preset's values, then --set.
// Returns the exit status: a bad preset is a bad input, as in render.
int startingValues(const PlayOptions& options, fxhost::PluginHost& host, PlayState* state, std::string* error) {
  state->parameters = host.parameters();
  for (const fxhost::ParameterInfo& p : state->parameters) state->values.push_back(p.defaultValue);
  state->changed.assign(state->parameters.size(), true);
  state->displays.assign(state->parameters.size(), "");
  std::string device;
  if (cameraDevice(options.input, &device)) selectLumaKey(state);
  std::vector<PresetValue> preset;
  if (!presetToMake(options.preset) && !options.preset.empty() && !readPresetFile(options.preset, &preset, error))
    return kExitInput;
  std::vector<Setting> settings = presetSettings(options.preset, preset);
  settings.insert(settings.end(), options.settings.begin(), options.settings.end());
  std::vector<fxhost::ParameterRamp> ramps;
  bool faultInPreset = false;
  if (!fxhost::resolveRamps(settings, state->parameters, &ramps, error, &faultInPreset))
    return faultInPreset ? kExitInput : kExitUsage;
  for (const fxhost::ParameterRamp& ramp : ramps)
    for (size_t i = 0; i < state->parameters.size(); ++i)
      if (state->parameters[i].index == ramp.index) state->values[i] = ramp.from;
  if (!options.preset.empty()) state->presetPath = options.preset;
  return kExitOk;
}

// Every value as a preset entry: option parameters by their text, so a preset reads well.
std::vector<PresetValue> presetOf(const PlayState& state) {
  std::vector<PresetValue> values;
  for (size_t i = 0; i < state.parameters.size(); ++i) {
    const fxhost::ParameterInfo& p = state.parameters[i];
    if (p.type == ffgl_kit::kParamText) continue;
    const auto option = static_cast<size_t>(state.values[i]);
    if (p.type == ffgl_kit::kParamOption && option < p.options.size())
      values.push_back({p.name, true, p.options[option], 0});
    else
      values.push_back({p.name, false, "", state.values[i]});
  }
  return values;
}

// The plugin, its frames and the window's requests, one refresh at a time.
class Player {
 public:
  Player(const PlayOptions& options, PlayWindow& window, fxhost::PluginHost& host, PlayState& state, Size size)
      : options_(options), window_(window), host_(host), state_(state), frames_(host, options, size) {}
  ~Player() { view_.release(); }

  bool open(std::string* error) { return frames_.open(error) && (!options_.record || startRecording(error)); }

  int run() {
    std::string error;
    bool shownOnce = false, pausePrinted = false;
    auto last = std::chrono::steady_clock::now();
    while (!window_.closeRequested() && !state_.quit) {
      window_.beginFrame();
      drawPanel(state_, window_.framebufferWidth(), window_.framebufferHeight(), options_.listWidgets && !shownOnce);
      readShortcuts(state_, window_.takeKeyPresses());
      notePlaying();
      carryOutRequests();
      bool resized = false;
      if (!followWindowSize(&resized, &error)) return fail(error, kExitPlugin);
      const bool parametersChanged = sendChangedParameters();
      if (shownOnce) holdAtInputEnd();
      const bool stepping = !state_.playing && state_.stepsAsked > 0;
      const bool advance = shownOnce && (state_.playing || stepping);
      const auto now = std::chrono::steady_clock::now();
      const double elapsed = std::chrono::duration<double>(now - last).count();
      last = now;
      if (advance) moveClock(elapsed, stepping);
      // A step asked while playing is taken by the frame that plays anyway.
      state_.stepsAsked = stepping ? state_.stepsAsked - 1 : 0;
      if (advance || parametersChanged || resized || !shownOnce) {
        if (!showFrame(advance || !shownOnce, &error)) return fail(error, kExitPlugin);
        if (!shownOnce) hintAtOpaqueInput();
        if ((advance || !shownOnce) && state_.recording) record();
        if (advance) frameRate_.frameProcessed(secondsSince(started_));
        if (stepping) note("stepped to frame " + std::to_string(state_.frame));
      }
      state_.framesPerSecond = frameRate_.perSecond();
      shownOnce = true;
      if (options_.pauseAt == state_.frame && state_.playing && !pausePrinted) state_.playing = false;
      drawPicture();
      window_.endFrame();
      if (!state_.playing && options_.pauseAt == state_.frame && !pausePrinted) {
        std::printf("paused at frame %d\n", state_.frame);
        std::fflush(stdout);
        pausePrinted = true;
      }
    }
    if (recording_.active()) stopRecording();
    return kExitOk;
  }

 private:
  // The fixed clock gives frame k time k/F. A recording and a single step move the clock by one
  // frame of the recording's rate, so a clip plays back at the effect's own pace however slowly
  // it was rendered; otherwise the clock follows the wall clock.
  void moveClock(double elapsed, bool stepping) {
    ++state_.frame;
    if (options_.clockFps > 0)
      state_.seconds = state_.frame / options_.clockFps;
    else if (stepping || state_.recording)
      state_.seconds += state_.speed / state_.recordingFps;
    else
      state_.seconds += elapsed * state_.speed;
  }

  static double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  // As render says it: an opaque input under an alpha mask burns as one body, without flames.
  void hintAtOpaqueInput() {
    const std::string hint = frames_.inputOpaque() ? opaqueInputHint(state_.parameters, host_) : "";
    if (hint.empty()) return;
    state_.message = "warning: " + hint;
    printWarning(hint);
  }

  // Says when play pauses or plays on, so a script sees each press of space; the time paused
  // counts toward no frame rate.
  void notePlaying() {
    if (playingWas_ == state_.playing) return;
    playingWas_ = state_.playing;
    if (!state_.playing) {
      frameRate_.restart();
      note("paused at frame " + std::to_string(state_.frame));
    } else {
      note("playing from frame " + std::to_string(state_.frame));
    }
  }

  // Without the loop, the last frame of a clip stays and play pauses; play or step again keeps it.
  void holdAtInputEnd() {
    if (loopWas_ != state_.loop) note(state_.loop ? "loop on" : "loop off");
    loopWas_ = state_.loop;
    if (state_.loop || !frames_.inputAtEnd() || !(state_.playing || state_.stepsAsked > 0)) return;
    if (state_.playing) note("the input ended at frame " + std::to_string(state_.frame) + "; paused, as loop is off");
    state_.playing = playingWas_ = false;
    state_.stepsAsked = 0;
  }

  // The window's picture area when the size follows the window, else --size. A recording keeps
  // one size, so it ends before the size changes.
  bool followWindowSize(bool* resized, std::string* error) {
    const Size wanted = state_.sizeFollowsWindow ? pictureArea() : options_.size;
    const Size current = frames_.size();
    *resized = wanted.width != current.width || wanted.height != current.height;
    if (!*resized) return true;
    if (recording_.active()) stopRecording();
    if (!frames_.resize(wanted, error)) return false;
    note("the plugin renders at " + std::to_string(wanted.width) + "x" + std::to_string(wanted.height));
    return true;
  }

  Size pictureArea() const {
    const auto within = [](int pixels) { return std::min(kMaxSize, std::max(kMinSize, pixels)); };
    return {within(window_.framebufferWidth() - kPanelWidth), within(window_.framebufferHeight())};
  }

  bool sendChangedParameters() {
    bool any = false;
    for (size_t i = 0; i < state_.parameters.size(); ++i) {
      if (!state_.changed[i]) continue;
      state_.changed[i] = false;
      any = true;
      if (!host_.setParameter(state_.parameters[i].index, state_.values[i]))
        note("the plugin refused " + state_.parameters[i].name);
      state_.displays[i] = host_.parameterDisplay(state_.parameters[i].index);
    }
    return any;
  }

  bool showFrame(bool nextInput, std::string* error) {
    if (!frames_.show(state_.frame, state_.seconds, nextInput, error)) return false;
    view_.upload(frames_.picture());
    state_.processMilliseconds = frames_.processMilliseconds();
    state_.gpuMilliseconds = frames_.gpuMilliseconds();
    state_.pluginTimesPasses = frames_.pluginTimesPasses();
    return host_.errors().empty() || (*error = host_.errors().front(), false);
  }

  void drawPicture() {
    const int width = window_.framebufferWidth(), height = window_.framebufferHeight();
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const Size size = frames_.size();
    view_.draw(fitInto(size.width, size.height, std::max(1, width - kPanelWidth), height), height);
  }

  void carryOutRequests() {
    std::string error, path;
    for (; state_.screenshotsAsked > 0; --state_.screenshotsAsked)
      note(saveScreenshot(options_.saveTo, frames_.picture(), &path, &error) ? "wrote " + path : error);
    for (; state_.recordTogglesAsked > 0; --state_.recordTogglesAsked) {
      if (recording_.active())
        stopRecording();
      else if (!startRecording(&error))
        note(error);
    }
    for (; state_.presetSavesAsked > 0; --state_.presetSavesAsked)
      note(writePresetFile(state_.presetPath, presetOf(state_), &error) ? "wrote " + state_.presetPath : error);
    if (state_.loadPreset) loadPreset();
    state_.loadPreset = false;
  }

  void loadPreset() {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::u8path(state_.presetPath), ec))
      return note("no preset " + state_.presetPath + " to load");
    PlayOptions fromFile;
    fromFile.preset = state_.presetPath;
    PlayState loaded;
    std::string error;
    if (startingValues(fromFile, host_, &loaded, &error) != kExitOk) return note(error);
    state_.values = loaded.values;
    state_.changed.assign(state_.values.size(), true);
    note("read " + state_.presetPath);
  }

  bool startRecording(std::string* error) {
    state_.recording = recording_.start(options_.saveTo, frames_.size(), state_.recordingFps, error);
    if (state_.recording) note("recording to " + recording_.path());
    return state_.recording;
  }

  void record() {
    std::string error;
    if (!recording_.add(frames_.picture(), &error)) {
      state_.recording = false;
      note("recording failed, nothing kept: " + error);
    }
  }

  void stopRecording() {
    std::string error;
    state_.recording = false;
    const int frames = recording_.frames();
    if (recording_.finish(&error))
      note("wrote " + recording_.path() + ": " + std::to_string(frames) + " frames");
    else
      note("recording failed, nothing kept: " + error);
  }

  // Shown in the panel and printed, so a script sees it too.
  void note(const std::string& message) {
    state_.message = message;
    std::fprintf(stderr, "%s\n", message.c_str());
  }

  int fail(const std::string& error, int status) {
    printError(error);
    return status;
  }

  const PlayOptions& options_;
  PlayWindow& window_;
  fxhost::PluginHost& host_;
  PlayState& state_;
  PlayFrames frames_;
  PictureView view_;
  Recording recording_;
  FrameRate frameRate_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  bool loopWas_ = true;
  bool playingWas_ = true;
};

int play(const PlayOptions& options) {
  const Size size = options.size;
  std::string error;
  const Size windowSize = playWindowSize(size);
  std::unique_ptr<PlayWindow> window = PlayWindow::open(windowSize.width, windowSize.height, "ruvofx play", &error);
  if (!window) {
    printError(error + " (without a display, ruvofx render writes the same frames to files)");
    return kExitDisplay;
  }
  // Must be in the environment before the plugin creates its instance and reads it.
  // play keeps the plugin's time itself (paused, stepped while recording, scaled by the speed), so the
  // plugin must follow it rather than the wall clock.
  fxhost::setEnvironment("FX_HOST_CLOCK", "1");
  std::unique_ptr<fxhost::GLContext> context = fxhost::GLContext::adoptCurrent(&error);
  std::unique_ptr<fxhost::PluginSession> session = context ? fxhost::PluginSession::openIn(std::move(context), options.plugin, &error)
                                                    : nullptr;
  if (!session) return printError(error), kExitPlugin;
  int status = kExitOk;
  if (!session->start(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height), kHostName, &error)) {
    printError(error);
    status = kExitPlugin;
  }
  PlayState state;
  state.recordingFps = recordingFps(options);
  if (status == kExitOk) {
    status = startingValues(options, session->host(), &state, &error);
    if (status != kExitOk) printError(error);
  }
  if (status == kExitOk) {
    Player player(options, *window, session->host(), state, size);
    status = player.open(&error) ? player.run() : (printError(error), kExitInput);
  }
  session->finish();
  if (session->reportErrors() > 0 && status == kExitOk) status = kExitPlugin;
  return status;
}

}  // namespace

int runPlay(const std::vector<std::string>& args) {
  return fxhost::runCommand(args, parsePlayOptions, helpText(), play);
}

}  // namespace ruvofx
