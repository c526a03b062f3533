// Frames of a video clip (MP4, MOV, WebM, MKV, AVI, GIF) or a camera, decoded by the ffmpeg program and piped
// to us as raw straight-alpha RGBA, one frame after the other. ffprobe first tells the clip's size,
// rate and frame count.
#pragma once

#include <memory>
#include <string>

#include "tools/fxhost/image.h"
#include "tools/fxhost/child_process.h"

namespace ruvofx {

// True for the file extensions read as clips.
bool isClipPath(const std::string& path);

class VideoInput {
 public:
  // Probes the clip; false with a one-line reason when it cannot be read.
  bool open(const std::string& path, std::string* error);
  // A camera instead of a clip: its frames never end (frames() stays 0) and come as it gives them.
  bool openDevice(const std::string& device, std::string* error);

  int width() const { return width_; }
  int height() const { return height_; }
  double fps() const { return fps_; }
  int frames() const { return frames_; }

  // The next frame, in order; the decoder starts with the first call.
  bool next(fxhost::Image* out, std::string* error);
  // Ends the decoder; call when no more frames are wanted.
  void close();

 private:
  std::vector<std::string> inputArguments() const;

  bool camera_ = false;
  std::string path_, format_, videoDecoder_;  // videoDecoder_: forced when the default loses alpha
  int width_ = 0, height_ = 0, frames_ = 0, read_ = 0;
  double fps_ = 0;
  std::unique_ptr<fxhost::ChildProcess> decoding_;
};

}  // namespace ruvofx
