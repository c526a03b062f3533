/*
 * Turns the words after "play" into a PlayOptions. One table describes the options with their help
 * texts and the fields they fill, and parsePlayOptions hands it to the shared option reader
 * together with the plugin and help fields, which are not in the table. Checks on a single value
 * sit in the small parsers; the one rule that ties two options together is checked after all words
 * are read.
 */
#include "tools/ruvofx/play_options.h"

#include <cmath>

namespace ruvofx {
namespace {

// Reads the text as a double first, so that a fraction can be told apart and refused: "12" gives
// 12, while "2.5" fails because its floor is 2.
bool parsePauseAt(const std::string& text, int* out, std::string* error) {
  double number = 0;
  // The comparison with floor also refuses NaN, which passes both range checks but is unequal to
  // everything.
  if (!parseNumber(text, &number) || number < 0 || number > kMaxFrames || number != std::floor(number)) {
    *error = "--pause-at expects a frame number from 0 to " + std::to_string(kMaxFrames) + ", got \"" + text + "\"";
    return false;
  }
  *out = static_cast<int>(number);
  return true;
}

// --clock-fps has the same limits as --fps.
bool parseClockFps(const std::string& text, double* out, std::string* error) {
  // On failure the leading "--fps" of parseFps's message is cut off and "--clock-fps" put in its
  // place. This relies on that message starting with the option's name; a different opening would
  // lose its first five characters.
  if (parseFps(text, out, error)) return true;
  *error = "--clock-fps" + error->substr(std::string("--fps").size());
  return false;
}

}  // namespace

double recordingFps(const PlayOptions& options) {
  // An explicit --fps wins: 24 with a clock of 60 gives 24, no --fps with a clock of 60 gives 60,
  // and neither gives 30.
  if (options.fps > 0) return options.fps;
  return options.clockFps > 0 ? options.clockFps : 30;
}

// The entries are built with addresses of fields in `o`, so `o` must outlive any reading done
// through the table.
std::vector<fxhost::Option> playOptionTable(PlayOptions* o) {
  return {
      fxhost::textOption("--input", "FILE.png|DIR|CLIP|camera[:DEVICE]",
                         "as for render; the input loops (default: the built-in figure). camera[:DEVICE] is a camera, "
                         "read by ffmpeg -f v4l2 (default /dev/video0); it has no alpha, so a Mask_Source parameter is "
                         "set to \"Luma Key\"",
                         &o->input),
      fxhost::parsedOption("--size", "WxH",
                           "the size the plugin renders at (default 960x540); the picture is scaled to fit the window. "
                           "With f (size follows window) it renders at the picture's place in the window, and sees a "
                           "new viewport each time the window's size changes",
                           &o->size, parseSize, &o->sizeGiven),
      fxhost::textOption("--over", "WHAT",
                         "what the output is laid over, as for render, or checker (default: black under an input with "
                         "transparency, else the input)",
                         &o->over),
      fxhost::textOption("--preset", "FILE.json",
                         "starts from these values, and is where Save preset writes; a file not made yet starts play "
                         "from the defaults",
                         &o->preset),
      fxhost::settingOption("as for render (a ramp's first value is taken)", &o->settings),
      fxhost::textOption("--save-to", "DIR",
                         "where screenshots (play_NNNN.png) and recordings (play_NNNN.mp4) go (default: the current "
                         "folder)",
                         &o->saveTo),
      fxhost::switchOption("--record", "records from the first frame until r or the end", &o->record),
      fxhost::parsedOption("--fps", "F",
                           "the recordings' frame rate (default: --clock-fps, else 30). While recording the clock "
                           "steps 1/F s per frame, so a clip plays back at the effect's own speed however fast this "
                           "machine renders",
                           &o->fps, parseFps),
      fxhost::parsedOption("--clock-fps", "F",
                           "a fixed clock: frame k is shown at time k/F, one frame per refresh, as render --fps F "
                           "gives it",
                           &o->clockFps, parseClockFps),
      fxhost::parsedOption("--pause-at", "N",
                           "with the fixed clock, pauses on frame N and prints \"paused at frame N\"", &o->pauseAt,
                           parsePauseAt),
      fxhost::switchOption("--list-widgets", "prints where each parameter's widget is: \"widget NAME X Y W H\"",
                           &o->listWidgets),
  };
}

bool parsePlayOptions(const std::vector<std::string>& args, PlayOptions* out, std::string* error) {
  // Filled apart from `out`, which is assigned only at the end, so a failed parse leaves the
  // caller's options as they were.
  PlayOptions options;
  if (!fxhost::readOptions(args, playOptionTable(&options), "ruvofx play", &options.plugin, &options.help, error))
    return false;
  // pauseAt starts at -1, so 0 counts as given and "--pause-at 0" alone is refused too. Checking
  // after all words are read lets the two options come in either order.
  if (options.pauseAt >= 0 && options.clockFps <= 0) {
    *error = "--pause-at needs the fixed clock: give --clock-fps too";
    return false;
  }
  *out = options;
  return true;
}

}  // namespace ruvofx
