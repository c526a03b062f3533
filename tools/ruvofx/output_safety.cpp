/*
 * Guards a render's output against destroying its own input or the frames of an earlier render.
 * checkFrameFolder decides without touching the disk's contents, and removeOldFrames then deletes;
 * the second does not look at the inputs, so the check has to come first. Both use the same
 * listing, so what was checked is what is matched for removal.
 */
#include "tools/ruvofx/output_safety.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "tools/ruvofx/platform.h"

namespace ruvofx {
namespace {

namespace fs = std::filesystem;

// A folder that cannot be opened, such as one not made yet, gives an empty list. Sorting is needed
// because directory order is unspecified.
std::vector<std::string> framesIn(const std::string& dir) {
  std::vector<std::string> frames;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::u8path(dir), ec))
    if (isFrameName(entry.path().filename().u8string())) frames.push_back(entry.path().u8string());
  std::sort(frames.begin(), frames.end());
  return frames;
}

}  // namespace

bool samePlace(const std::string& a, const std::string& b) {
  std::error_code ecA, ecB;
  // The weak form accepts a path whose last parts do not exist yet, as an output often does not.
  const fs::path resolvedA = fs::weakly_canonical(fs::u8path(a), ecA);
  const fs::path resolvedB = fs::weakly_canonical(fs::u8path(b), ecB);
  if (!ecA && !ecB && resolvedA == resolvedB) return true;
  return sameFile(a, b);
}

bool refuseWritingOverInputs(const std::string& out, const std::vector<std::string>& inputs, std::string* error) {
  for (const std::string& input : inputs)
    if (samePlace(out, input)) {
      *error = "--out " + out + " is the input " + input + "; writing it would destroy it, so write somewhere else";
      return false;
    }
  return true;
}

bool isFrameName(const std::string& name) {
  const std::string head = "frame_", tail = ".png";
  // The <= demands at least one character between the two ends: "frame_.png" is refused,
  // "frame_0.png" goes on to the digit test.
  if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(head.size()),
                     name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool checkFrameFolder(const std::string& dir, bool overwrite, const std::vector<std::string>& inputs,
                      std::string* error) {
  const std::vector<std::string> frames = framesIn(dir);
  // Other files in the folder do not count, so they neither block a render nor get removed.
  if (frames.empty()) return true;
  if (!overwrite) {
    *error = dir + " already holds " + std::to_string(frames.size()) +
             " frames of an earlier render; give --overwrite to replace them, or another --out";
    return false;
  }
  for (const std::string& frame : frames)
    for (const std::string& input : inputs)
      if (samePlace(frame, input)) {
        *error = "--overwrite would remove the input " + input + "; write somewhere else";
        return false;
      }
  return true;
}

bool removeOldFrames(const std::string& dir, std::string* error) {
  for (const std::string& frame : framesIn(dir)) {
    std::error_code ec;
    // A frame that has already gone is no error; a real failure stops the loop with the earlier
    // frames deleted.
    fs::remove(fs::u8path(frame), ec);
    if (ec) {
      *error = "cannot remove " + frame + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace ruvofx
