/*
 * Turns the words after "render" into a RenderOptions, and sorts paths by their file name's
 * extension. One option table does the work: its entries point into the RenderOptions being
 * filled, and values such as --fit are converted by parse functions that return false with an
 * error text. The result reaches the caller in a single copy at the end. The extension helpers
 * look at the text of a path and do not touch the disk, so they serve for inputs and for outputs
 * that do not exist yet.
 */
#include "tools/ruvofx/command_line.h"

#include <cctype>

namespace ruvofx {

// Matches the three words exactly, so "Fit" is refused. On failure `out` keeps its earlier value
// and the message quotes what was typed. The signature is the one the option table expects of a
// parser, so a new mode needs a branch here, a word in the error text and a word in the table's
// help.
bool parseFit(const std::string& text, FitMode* out, std::string* error) {
  if (text == "stretch") {
    *out = FitMode::kStretch;
  } else if (text == "fit") {
    *out = FitMode::kFit;
  } else if (text == "fill") {
    *out = FitMode::kFill;
  } else {
    *error = "--fit expects stretch, fit or fill, got \"" + text + "\"";
    return false;
  }
  return true;
}

// Cuts the folders off first, so a dot in a folder name cannot pass for an extension:
// "shots.v2/take" gives "", while "shots.v2/Take.PNG" gives "png". Both slash and backslash count
// as separators, on every platform.
std::string extensionOf(const std::string& path) {
  std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
  const size_t dot = name.find_last_of('.');
  // A dot in first place marks a hidden file, not an extension, so ".png" gives "". A name ending
  // in a dot passes this test but yields "" from the substr below.
  if (dot == std::string::npos || dot == 0) return "";
  std::string extension = name.substr(dot + 1);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char holds for UTF-8 bytes where char is signed.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// Goes by the name alone, so "SHOT.PNG" counts and a PNG file without the extension does not.
bool isPngPath(const std::string& path) { return extensionOf(path) == "png"; }

// The entries keep pointers into *o, so `o` must stay alive and in place for as long as the table
// is used. The ...Given flags beside --size, --frames and --fps exist because a default such as
// 960x540 cannot be told from the same value typed by the user, and an input's own size applies
// only when none was given.
std::vector<fxhost::Option> renderOptionTable(RenderOptions* o) {
  return {
      fxhost::textOption("--out", "FILE.png|DIR|CLIP",
                         "FILE.png takes one frame. A DIR gets frame_0000.png, frame_0001.png, ...; a folder that "
                         "already holds such frames is refused, so two renders never mix. A CLIP is a video, by its "
                         "extension: .mp4 (H.264, no alpha), .webm (VP9 with alpha), .mov (ProRes 4444 with alpha) or "
                         ".gif (looping, one palette made for the clip); it appears only once it is complete. The "
                         "output's own folder is made where it is missing, not the folders above it.",
                         &o->out),
      fxhost::textOption("--input", "FILE.png|DIR|CLIP",
                         "FILE.png is the input of every frame. A DIR's .png files are read in name order, one per "
                         "frame (--frames defaults to their number). A CLIP is a video (.mp4, .m4v, .mov, .webm, .mkv, "
                         ".avi, .gif), with its alpha where it has one; --frames defaults to its length, --fps to its "
                         "rate. Without --input: a built-in animated figure on a transparent background (see ruvofx "
                         "demo --help).",
                         &o->input),
      fxhost::parsedOption("--size", "WxH",
                           "render size, both between 16 and 8192 (default: the input's size, else 960x540)", &o->size,
                           parseSize, &o->sizeGiven),
      fxhost::parsedOption("--fit", "MODE",
                           "how an input of another size is scaled: fit (default: all of it, aspect kept, transparent "
                           "bars), fill (aspect kept, the overhang cut off) or stretch",
                           &o->fit, parseFit),
      fxhost::textOption("--over", "WHAT",
                         "lays the output over the input frame (input), a colour (black, #RRGGBB) or a PNG picture "
                         "scaled to fill the frame; the result is opaque. Default for .mp4 and .gif: black when the "
                         "first input frame has transparency (a keyed performer would show twice, untouched beside its "
                         "burning self), else the input; for the rest nothing, the alpha is kept.",
                         &o->over),
      fxhost::parsedOption("--frames", "N", "number of frames (default 1)", &o->frames, parseFrames, &o->framesGiven),
      fxhost::parsedOption("--fps", "F", "frame k is rendered at time k/F seconds (default 30)", &o->fps, parseFps,
                           &o->fpsGiven),
      fxhost::settingOption(
          "sets a parameter before the first frame. NAME is its name or display name in any case, blanks and "
          "underscores alike (\"mask source\" for Mask_Source). VALUE is a number, brought into the parameter's range "
          "with a warning, or for an option parameter one of its option texts in any case, the start of one "
          "(\"Alpha\" for \"Alpha (RuvoAlpha)\"), or its number, from 0. NAME=FROM..TO moves the parameter from FROM "
          "on the first frame to TO on the last, linearly; an option parameter steps through the options between. "
          "Repeat for more parameters.",
          &o->settings),
      fxhost::textOption("--preset", "FILE.json",
                         "every parameter's value from a preset saved by ruvofx play, a JSON object such as "
                         "{\"Palette\": \"Blue Flame\", \"Height\": 0.85}; --set given as well wins. A fault in it is "
                         "a bad input (exit status 3), named with the file and line",
                         &o->preset),
      fxhost::parsedOption("--host-state", "LIST",
                           "GL state this host leaves set around every process call, as real hosts do, to reproduce a "
                           "user's report: comma-separated names from the list at the end, or all. Each is set just "
                           "before the call, must be found as it was set just after it (else it is reported), and is "
                           "taken back.",
                           &o->hostState, fxhost::parseLeftovers),
      fxhost::switchOption("--overwrite",
                           "removes the frames (frame_NNNN.png) an earlier render left in --out DIR before writing; "
                           "every other file stays",
                           &o->overwrite),
      fxhost::switchOption("--quiet",
                           "no progress line (it is only drawn when stderr is a terminal) and no line saying what was "
                           "written; warnings and errors still show",
                           &o->quiet),
  };
}

// Reads into a local RenderOptions and copies it out at the end, so a failed parse leaves *out as
// it was.
bool parseRenderOptions(const std::vector<std::string>& args, RenderOptions* out, std::string* error) {
  RenderOptions options;
  if (!fxhost::readOptions(args, renderOptionTable(&options), "ruvofx render", &options.plugin, &options.help, error))
    return false;
  // --out is the one option without a usable default. The check is skipped for help, so that
  // "render --help" works without it.
  if (!options.help && options.out.empty()) {
    *error = "render needs --out FILE.png, --out DIR or --out CLIP.mp4|.webm|.mov|.gif";
    return false;
  }
  *out = options;
  return true;
}

}  // namespace ruvofx
