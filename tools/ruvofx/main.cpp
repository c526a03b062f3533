/*
 * Starts the program, answers the help and version requests itself, and hands the other arguments
 * to the command named first. What the command returns becomes the exit status, so the run
 * functions and the list in the help text have to agree on the numbers.
 */
#include <cstdio>

#include "tools/fxhost/program_environment.h"
#include "tools/ruvofx/build_version.h"
#include "tools/ruvofx/commands.h"

namespace {

// One string joined from adjacent literals, with the play line chosen when the program is built.
// Scripts rely on the exit statuses listed here, so a change to a kExit value needs a change here
// too.
const char kHelp[] =
    "ruvofx - runs an FFGL 2.x video-effect plugin without a video host\n"
    "\n"
    "Usage:\n"
    "  ruvofx info PLUGIN [--json|--markdown]   identity, capabilities and parameters\n"
    "  ruvofx render PLUGIN --out FILE.png|DIR|CLIP  renders frames or a video clip\n"
    "                                           (see ruvofx render --help)\n"
#ifdef RUVOFX_HAS_PLAY
    "  ruvofx play PLUGIN [--input ...]         plays it in a window with a parameter panel\n"
#else
    "  (ruvofx play is not in this build: it needs GLFW and Dear ImGui)\n"
#endif
    "  ruvofx sheet PLUGIN --out FILE.png       one moment under each option, as a grid\n"
    "  ruvofx demo --out DIR [--frames N]       writes the built-in input frames\n"
    "  ruvofx compare A B [--tolerance N] [--within D:P]  compares two renders, premultiplied\n"
    "  ruvofx COMMAND --help\n"
    "  ruvofx --version                         this build's version and commit\n"
    "\n"
    "PNG files are read and written as straight (non-premultiplied) RGBA; the plugin itself\n"
    "sees premultiplied RGBA8 textures, as in real hosts. Every call into the plugin is checked\n"
    "against the GL state a host hands over, and any broken item or GL error is reported.\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  the plugin cannot be loaded or run, or broke the GL state a host expects back\n"
    "  2  the command line: an unknown command, option, parameter or option text, a bad value\n"
    "  3  an input cannot be read (a picture, a folder of pictures, a clip, a preset)\n"
    "  4  the output cannot be written, or writing it would destroy a file: the input itself,\n"
    "     or the frames of an earlier render (give --overwrite to replace those)\n"
    "  5  compare: the pictures differ beyond the limits\n"
    "  6  play: no window can be opened (no display), or play is not in this build\n"
    "Interrupted (Ctrl-C, SIGTERM), a render removes its unfinished clip and ends by that signal\n"
    "(a shell shows 130 or 143).\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = fxhost::startUp(argc, argv);
  // The size test comes first, as args[1] may not be read when no argument was given.
  if (args.size() < 2 || args[1] == "--help" || args[1] == "-h" || args[1] == "help") {
    // Help that was asked for goes to stdout with status 0, so it can be piped. A bare "ruvofx" is
    // a usage error: the same text goes to stderr with kExitUsage.
    std::fputs(kHelp, args.size() < 2 ? stderr : stdout);
    return args.size() < 2 ? ruvofx::kExitUsage : ruvofx::kExitOk;
  }
  if (args[1] == "--version") {
    std::printf("%s\n", ruvofx::buildVersion());
    return ruvofx::kExitOk;
  }
  const std::string command = args[1];
  // At least two entries exist here, so begin() + 2 is in range. "ruvofx info P --json" passes on
  // "P" and "--json", and a command alone passes an empty list.
  const std::vector<std::string> rest(args.begin() + 2, args.end());
  if (command == "info") return ruvofx::runInfo(rest);
  if (command == "render") return ruvofx::runRender(rest);
  if (command == "demo") return ruvofx::runDemo(rest);
  if (command == "compare") return ruvofx::runCompare(rest);
  // Called in every build; RUVOFX_HAS_PLAY changes only the help text in this function's file.
  if (command == "play") return ruvofx::runPlay(rest);
  if (command == "sheet") return ruvofx::runSheet(rest);
  ruvofx::printError("unknown command \"" + command + "\" (see ruvofx --help)");
  return ruvofx::kExitUsage;
}
