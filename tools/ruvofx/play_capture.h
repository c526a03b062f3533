// What play keeps: screenshots as PNG files and recordings as clips through render's video
// writer, numbered in the --save-to folder so nothing is ever written over.
#pragma once

#include <string>

#include "tools/fxhost/image.h"
#include "tools/ruvofx/video_output.h"

namespace ruvofx {

// "FOLDER/play_NNNN.EXTENSION" with the lowest NNNN from 1 that names no file yet.
std::string nextFreeName(const std::string& folder, const std::string& extension);

// Writes the picture at full size; `path` says where.
bool saveScreenshot(const std::string& folder, const fxhost::Image& straight, std::string* path, std::string* error);

// An MP4 of the frames shown while recording, at the clock's rate. The clip has its name only
// once it is complete; a failed one leaves nothing behind.
class Recording {
 public:
  bool start(const std::string& folder, Size size, double fps, std::string* error);
  bool active() const { return active_; }
  bool add(const fxhost::Image& straight, std::string* error);
  // Finishes the clip; `frames` says how many went in.
  bool finish(std::string* error);
  const std::string& path() const { return path_; }
  int frames() const { return frames_; }

 private:
  VideoOutput video_;
  std::string path_;
  int frames_ = 0;
  bool active_ = false;
};

}  // namespace ruvofx
