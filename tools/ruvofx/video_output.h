// Writing a render as a video file through the ffmpeg program: raw straight-alpha RGBA frames go
// down a pipe, ffmpeg encodes them. The file appears under its name only once ffmpeg has finished
// it; until then it is written under a temporary name beside it, removed if the render fails.
#pragma once

#include <memory>
#include <string>

#include "tools/fxhost/image.h"
#include "tools/ruvofx/command_line.h"
#include "tools/fxhost/child_process.h"

namespace ruvofx {

enum class VideoFormat {
  kMp4,   // H.264: plays everywhere, no alpha
  kWebm,  // VP9 with alpha
  kMov,   // ProRes 4444 with alpha, for editing
  kGif,   // a 256-colour palette made for the clip, no alpha
};

// The format an output path's extension asks for; false when it names none.
bool videoFormatFor(const std::string& path, VideoFormat* out);
bool keepsAlpha(VideoFormat format);
// False with the reason when the format cannot take frames of this size.
bool videoTakesSize(VideoFormat format, Size size, std::string* error);

class VideoOutput {
 public:
  VideoOutput() = default;
  VideoOutput(const VideoOutput&) = delete;
  VideoOutput& operator=(const VideoOutput&) = delete;
  ~VideoOutput() { abandon(); }

  // Starts the encoder. False with the reason when ffmpeg cannot be run.
  bool open(const std::string& path, VideoFormat format, Size size, double fps, std::string* error);
  bool write(const fxhost::Image& straight, std::string* error);
  // Lets ffmpeg finish the file and gives it its name.
  bool finish(std::string* error);
  // Stops the encoder and removes what it wrote.
  void abandon();

 private:
  std::string path_, partial_;
  std::unique_ptr<fxhost::ChildProcess> encoder_;
};

}  // namespace ruvofx
