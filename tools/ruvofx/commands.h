// The tool's commands. Each takes the words after its name and returns the exit status.
#pragma once

#include <string>
#include <vector>

#include "tools/fxhost/exit_status.h"
#include "tools/fxhost/messages.h"

namespace ruvofx {

// Exit statuses, one meaning each, so a script can tell what to fix (listed in ruvofx --help): the
// three every tool shares, then ruvofx's own.
using fxhost::kExitOk;
using fxhost::kExitPlugin;
using fxhost::kExitUsage;
constexpr int kExitInput = 3;      // an input cannot be read
constexpr int kExitOutput = 4;     // the output cannot be written, or writing it would destroy a file
constexpr int kExitDifferent = 5;  // compare: the pictures differ beyond the limits
constexpr int kExitDisplay = 6;    // play: no window can be opened, or play is not in this build

// How ruvofx introduces itself to the plugins it runs.
constexpr const char* kHostName = "ruvofx";

int runInfo(const std::vector<std::string>& args);
int runRender(const std::vector<std::string>& args);
// The plugin live in a window with a parameter panel (when built with GLFW and Dear ImGui).
int runPlay(const std::vector<std::string>& args);
// Helpers for checking renders: the built-in input frames themselves, and a comparison of two
// renders.
int runDemo(const std::vector<std::string>& args);
int runCompare(const std::vector<std::string>& args);
// One moment under every option of an option parameter, as one picture.
int runSheet(const std::vector<std::string>& args);

// "error: ..." and "warning: ..." on stderr, as every tool says them.
using fxhost::printError;
using fxhost::printWarning;
// The one line on stdout that says what a command wrote: "wrote WHAT: N frames of WxH in T s".
// `unit` is singular ("frame"); it gets its "s" for any count but one.
void printWritten(const std::string& what, int count, const char* unit, int width, int height, double seconds);
// What a folder of frames holds, for printWritten: "DIR/frame_0000.png to frame_0047.png".
std::string frameRange(const std::string& dir, int frames);

}  // namespace ruvofx
