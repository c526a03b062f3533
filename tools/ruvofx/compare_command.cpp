// Compares renders the way they are meant to be equal: in premultiplied space, where a colour
// under zero alpha carries no information and un-premultiplying cannot have lost anything.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "tools/fxhost/picture_rule.h"
#include "tools/fxhost/pixels.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/commands.h"

namespace ruvofx {
namespace {

namespace fs = std::filesystem;

// Returns bare file names, not paths, so the lists of two folders can be compared with ==. A
// folder that cannot be opened gives an empty list rather than an exception, and a subfolder named
// "x.png" is left out.
std::vector<std::string> pngFiles(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && isPngPath(entry.path().u8string())) names.push_back(entry.path().filename().u8string());
  // directory_iterator promises no order. Without the sort, two folders with the same files could
  // look different.
  std::sort(names.begin(), names.end());
  return names;
}

// Running totals over all pairs of one comparison, so --tolerance and --within are judged on the
// whole set and not picture by picture.
struct Difference {
  int most = 0;             // largest channel difference
  size_t pixels = 0;        // pixels compared
  size_t pixelsWithin = 0;  // pixels whose channels all differ by at most the --within limit
};

// Adds one pair of pictures to `total`. Returns an exit status: kExitInput for a picture that
// cannot be read, kExitDifferent for pictures of different sizes, with `error` set.
int addDifference(const std::string& a, const std::string& b, int withinLimit, Difference* total,
                  std::string* error) {
  // The second picture is not read when the first fails, so `error` tells of the first one that
  // could not be read.
  fxhost::Image first, second;
  if (!fxhost::readPng(a, &first, error) || !fxhost::readPng(b, &second, error)) return kExitInput;
  // This must come before the loop, which walks both buffers with one index.
  if (first.width != second.width || first.height != second.height) {
    *error = a + " and " + b + " differ in size";
    return kExitDifferent;
  }
  fxhost::premultiply(&first);
  fxhost::premultiply(&second);
  // One pixel is four bytes, and its worst channel stands for it, alpha included. Channel
  // differences of 0, 3, 1 and 0 give pixelMost 3, so with a limit of 2 the pixel is not counted
  // as within.
  for (size_t i = 0; i + 3 < first.rgba.size(); i += 4) {
    int pixelMost = 0;
    for (size_t c = i; c < i + 4; ++c) pixelMost = std::max(pixelMost, std::abs(first.rgba[c] - second.rgba[c]));
    total->most = std::max(total->most, pixelMost);
    total->pixels += 1;
    if (pixelMost <= withinLimit) total->pixelsWithin += 1;
  }
  return kExitOk;
}

// Judges one pair by the picture rule, printing the verdict. Returns an exit status as
// addDifference does, and kExitDifferent for a pair that breaks the rule.
int judgePair(const std::string& a, const std::string& b, fxhost::FrameHistory history, std::string* error) {
  // Unlike addDifference this keeps no totals: each pair passes or fails by itself under the rule.
  fxhost::Image reference, candidate;
  if (!fxhost::readPng(a, &reference, error) || !fxhost::readPng(b, &candidate, error)) return kExitInput;
  fxhost::premultiply(&reference);
  fxhost::premultiply(&candidate);
  const fxhost::PictureVerdict verdict = fxhost::judgePicture(reference, candidate, history);
  // Printed before the verdict is looked at, so passing pairs show their figures too. outsideShare
  // is a fraction, so 0.001 appears as 0.100%.
  std::printf("%s: max difference %d, %.3f%% outside, largest group %d, worst mean %.3f\n", b.c_str(), verdict.largest,
              100.0 * verdict.outsideShare, verdict.largestGroup, verdict.worstMean);
  if (verdict.same) return kExitOk;
  *error = b + ": " + verdict.reason;
  return kExitDifferent;
}

// "D:P": a channel difference from 0 to 255 and a percentage from 0 to 100.
bool parseWithin(const std::string& text, int* limit, double* percent) {
  // "2:99.5" gives limit 2 and percent 99.5. A fraction in the difference is dropped, so
  // "2.9:99.5" also means 2. Both outputs stay untouched when the text is refused.
  const size_t colon = text.find(':');
  double d = 0, p = 0;
  if (colon == std::string::npos || !parseNumber(text.substr(0, colon), &d) ||
      !parseNumber(text.substr(colon + 1), &p) || d < 0 || d > 255 || p < 0 || p > 100)
    return false;
  *limit = static_cast<int>(d);
  *percent = p;
  return true;
}

// The defaults make an absent --within harmless: with limit 255 every pixel is within, and 0
// percent is a demand that cannot fail.
struct CompareOptions {
  std::vector<std::string> paths;
  long tolerance = -1;  // not given
  int withinLimit = 255;
  double withinPercent = 0;
  bool withinGiven = false;
  std::string rule;  // empty: --tolerance and --within
  bool help = false;
};

// The lambdas capture the pointer `o`, so the CompareOptions must outlive the table.
std::vector<fxhost::Option> compareOptionTable(CompareOptions* o) {
  return {
      {"--tolerance", "N", "fails when the largest difference exceeds N (0 to 255)",
       [o](const std::string& text, std::string* error) {
         double value = 0;
         if (parseNumber(text, &value) && value >= 0 && value <= 255) {
           // Any fraction is dropped, so 2.9 becomes 2. Refusing negative numbers keeps -1 free to
           // mean "not given".
           o->tolerance = static_cast<long>(value);
           return true;
         }
         *error = "--tolerance expects a number from 0 to 255";
         return false;
       }},
      {"--within", "D:P", "fails when fewer than P percent of all pixels differ by at most D in every channel",
       [o](const std::string& text, std::string* error) {
         // The flag follows the parse result, so it is true only when limit and percent were both
         // filled in.
         o->withinGiven = parseWithin(text, &o->withinLimit, &o->withinPercent);
         if (!o->withinGiven)
           *error = "--within expects D:P, a difference from 0 to 255 and a percentage from 0 to 100";
         return o->withinGiven;
       }},
      {"--rule", "first|feedback",
       "instead of both, fails when a pair breaks the picture rule for renders (A the reference).\n"
       "first: any channel differs by more than 2; for frames with no history yet (the first after "
       "instantiation, the fields' warm-up frames).\n"
       "feedback: for later frames, where feedback loops may carry rounding into a sub-pixel shift of an edge: "
       "more than 0.1% of the pixels leave the range of A's 3 x 3 neighbourhood widened by 2, or more than 16 "
       "connected ones do, or the mean difference of a channel exceeds 0.5",
       [o](const std::string& text, std::string* error) {
         o->rule = text;
         if (text == "first" || text == "feedback") return true;
         *error = "--rule expects first or feedback";
         return false;
       }},
  };
}

// Works on a local copy, so *out changes only when the words and their combination are both valid.
bool parseCompareOptions(const std::vector<std::string>& args, CompareOptions* out, std::string* error) {
  CompareOptions options;
  if (!fxhost::readOptionsAndOperands(args, compareOptionTable(&options), "ruvofx compare", &options.paths,
                                      &options.help, error))
    return false;
  if (!options.help && options.paths.size() != 2) {
    *error = "compare needs two PNG files or two directories (see ruvofx compare --help)";
    return false;
  }
  // --within replaces the default exact comparison instead of adding to it.
  if (!options.rule.empty() && (options.withinGiven || options.tolerance >= 0)) {
    *error = "--rule replaces --tolerance and --within; give one or the other";
    return false;
  }
  *out = options;
  return true;
}

// The table needs a CompareOptions to point at even when it only supplies help lines; nothing is
// read into this one.
std::string helpText() {
  CompareOptions unused;
  return fxhost::helpText(
      {"ruvofx compare A B [--tolerance N] [--within D:P | --rule first|feedback]",
       "Compares two PNG files, or the PNG files of two directories pair by pair (by name), after\n"
       "premultiplying both (PNGs are straight, non-premultiplied RGBA). Prints the largest\n"
       "difference of any channel, and fails when sizes or file lists differ, or as the options say:\n",
       "Without any of them, any difference fails (--tolerance 0); --within alone sets no limit on the\n"
       "largest difference, so a few pixels may differ by any amount.\n"},
      compareOptionTable(&unused));
}

// Builds the list of pairs, then takes one of two routes. With --rule each pair is judged alone;
// otherwise all pairs feed one Difference, which is held against the tolerance first and the
// percentage second.
int compare(const CompareOptions& options) {
  const std::vector<std::string>& paths = options.paths;
  long tolerance = options.tolerance;
  const int withinLimit = options.withinLimit;
  const double withinPercent = options.withinPercent;
  const bool withinGiven = options.withinGiven;
  const std::string& rule = options.rule;
  // With --within alone the limit becomes 255, which no 8-bit difference can exceed. With neither
  // option it becomes 0, an exact comparison.
  if (tolerance < 0) tolerance = withinGiven ? 255 : 0;

  std::vector<std::pair<std::string, std::string>> pairs;
  std::error_code ec;
  const fs::path a = fs::u8path(paths[0]), b = fs::u8path(paths[1]);
  // Both must be folders. A folder beside a file takes the other branch and is handed to readPng
  // as if it were a picture.
  if (fs::is_directory(a, ec) && fs::is_directory(b, ec)) {
    std::vector<std::string> names = pngFiles(a);
    // Two empty folders have equal lists, so emptiness is tested separately; otherwise comparing
    // nothing would count as success.
    if (names.empty() || names != pngFiles(b)) {
      printError(paths[0] + " and " + paths[1] + " do not hold the same PNG file names");
      return kExitDifferent;
    }
    for (const std::string& name : names) pairs.emplace_back((a / name).u8string(), (b / name).u8string());
  } else {
    pairs.emplace_back(paths[0], paths[1]);
  }

  if (!rule.empty()) {
    const fxhost::FrameHistory history = rule == "first" ? fxhost::FrameHistory::kNone : fxhost::FrameHistory::kFeedback;
    int status = kExitOk;
    // Goes on after a failure, so one run reports every bad pair. The exit status is that of the
    // first failing pair, whatever fails after it.
    for (const auto& pair : pairs) {
      std::string error;
      const int pairStatus = judgePair(pair.first, pair.second, history, &error);
      if (pairStatus != kExitOk) printError(error);
      if (status == kExitOk) status = pairStatus;
    }
    return status;
  }

  Difference total;
  for (const auto& pair : pairs) {
    std::string error;
    const int status = addDifference(pair.first, pair.second, withinLimit, &total, &error);
    // Stops at once, unlike the rule route, because totals that lack a picture would say nothing
    // about the set.
    if (status != kExitOk) {
      printError(error);
      return status;
    }
  }
  // Guards the division when no pixel was compared; nothing was outside the limit then, so it
  // counts as 100.
  const double percentWithin = total.pixels ? 100.0 * static_cast<double>(total.pixelsWithin) / total.pixels : 100.0;
  std::printf("max difference %d (premultiplied RGBA8) over %zu pictures\n", total.most, pairs.size());
  if (withinGiven) std::printf("%.3f%% of pixels within %d\n", percentWithin, withinLimit);
  if (total.most > tolerance) {
    printError("difference " + std::to_string(total.most) + " exceeds the tolerance " + std::to_string(tolerance));
    return kExitDifferent;
  }
  // With --within 2:99.5, 990 of 1000 pixels within 2 make 99.0 percent and fail, while 995 make
  // exactly 99.5 and pass.
  if (percentWithin < withinPercent) {
    char text[128];
    std::snprintf(text, sizeof text, "only %.3f%% of pixels are within %d, %.3f%% required", percentWithin,
                  withinLimit, withinPercent);
    printError(text);
    return kExitDifferent;
  }
  return kExitOk;
}

}  // namespace

// The three pieces share CompareOptions: the parser fills it and compare reads it.
int runCompare(const std::vector<std::string>& args) {
  return fxhost::runCommand(args, parseCompareOptions, helpText(), compare);
}

}  // namespace ruvofx
