// The command line of ruvofx play. Kept apart from the window code so it is built and tested
// where the window libraries are missing.
#pragma once

#include <string>
#include <vector>

#include "tools/ruvofx/command_line.h"

namespace ruvofx {

struct PlayOptions {
  std::string plugin;
  std::string input;  // empty: the built-in figure; "camera[:DEVICE]": a camera
  bool sizeGiven = false;
  Size size{960, 540};
  std::string over;    // "checker" besides what render takes; empty: chosen by the first frame
  std::string preset;  // read at the start and the file the panel saves to
  std::vector<Setting> settings;
  double clockFps = 0;  // above 0: frame k is shown at time k/F, one frame per window refresh
  double fps = 0;       // the recordings' rate; 0: --clock-fps when given, else 30
  int pauseAt = -1;     // with the fixed clock: pauses on this frame
  bool record = false;  // records from the first frame
  std::string saveTo = ".";  // where screenshots and recordings go
  bool listWidgets = false;  // prints where each parameter's widget is, for scripted input
  bool help = false;
};

// The rate recordings are written at, and the clock's step per frame while recording.
double recordingFps(const PlayOptions& options);

// play's options, each with its help, reading into `options`: the one table the command line is
// read with and the help is made from.
std::vector<fxhost::Option> playOptionTable(PlayOptions* options);

// `args` are the words after "play".
bool parsePlayOptions(const std::vector<std::string>& args, PlayOptions* out, std::string* error);

}  // namespace ruvofx
