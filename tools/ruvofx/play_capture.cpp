/*
 * Saves screenshots and recordings under numbered names in one folder. A Recording goes from
 * start() through add() for each frame to finish(), and active() tells whether a clip is open.
 */
#include "tools/ruvofx/play_capture.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ruvofx {

namespace fs = std::filesystem;

// Gaps are filled: with 0001 and 0003 taken, the next is 0002. Each extension counts on its own.
std::string nextFreeName(const std::string& folder, const std::string& extension) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "play_%04d.%s", n, extension.c_str());
    const fs::path path = fs::u8path(folder) / name;
    if (!fs::exists(path, ec)) return path.u8string();
  }
}

bool saveScreenshot(const std::string& folder, const fxhost::Image& straight, std::string* path, std::string* error) {
  *path = nextFreeName(folder, "png");
  return fxhost::writePng(*path, straight, error);
}

bool Recording::start(const std::string& folder, Size size, double fps, std::string* error) {
  std::error_code ec;
  // ffmpeg would only say so once the first frames are on their way; the folder is known now.
  if (!fs::is_directory(fs::u8path(folder), ec)) {
    *error = "cannot record: no folder " + folder;
    return false;
  }
  // A size the format cannot take is refused before a name is chosen or the writer opened.
  if (!videoTakesSize(VideoFormat::kMp4, size, error)) return false;
  path_ = nextFreeName(folder, "mp4");
  frames_ = 0;
  active_ = video_.open(path_, VideoFormat::kMp4, size, fps, error);
  return active_;
}

bool Recording::add(const fxhost::Image& straight, std::string* error) {
  if (video_.write(straight, error)) {
    ++frames_;
    return true;
  }
  active_ = false;  // the writer has already removed what it wrote
  return false;
}

// The recording ends even if finishing fails; path() and frames() keep their values until the next
// start.
bool Recording::finish(std::string* error) {
  active_ = false;
  return video_.finish(error);
}

}  // namespace ruvofx
