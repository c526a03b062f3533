// Where a render's input frames come from: the built-in demo, one PNG for every frame, a
// directory of PNGs taken in name order, a video clip, or (for play) a camera. Every frame is brought to the render
// size.
#pragma once

#include <string>
#include <vector>

#include "tools/fxhost/image.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/video_input.h"

namespace ruvofx {

class FrameSource {
 public:
  // `input` empty means the demo. Settles the render size: --size when given (an input of
  // another size is scaled by `fit`), else the input's own size, else 960x540. False with a
  // reason when the input cannot be read; nothing but the clip probe runs a program.
  bool open(const std::string& input, bool sizeGiven, Size size, FitMode fit, std::string* error);
  // A camera's frames brought to `size`, as they come; false naming the device when it cannot be read.
  bool openCamera(const std::string& device, Size size, FitMode fit, std::string* error);

  Size size() const { return size_; }
  // Frames a directory or clip can supply; 0 when there is no limit.
  int available() const;
  // Every file and folder the frames are read from (none for the demo).
  std::vector<std::string> inputPaths() const;
  // The clip's frame rate; 0 for pictures and the demo.
  double fps() const { return kind_ == Kind::kClip ? clip_.fps() : 0.0; }

  // Straight-alpha RGBA8, top-down, for frame k shown at `seconds`. A clip's frames come in
  // order, so k counts up from 0 there.
  bool frame(int k, double seconds, fxhost::Image* out, std::string* error);
  // Whether the last frame, as read and before any bars of the fit, has pixels that are not
  // fully opaque: a keyed performer has, a camera's picture has not.
  bool frameHasTransparency() const { return frameHasTransparency_; }
  // Stops a clip's decoder early.
  void close() { clip_.close(); }

 private:
  bool settleSize(int width, int height, const std::string& path, bool sizeGiven, std::string* error);

  // Brought to the render size, noting first whether it has transparency.
  fxhost::Image fitted(const fxhost::Image& picture);

  enum class Kind { kDemo, kPicture, kDirectory, kClip, kCamera } kind_ = Kind::kDemo;
  std::string input_;
  bool frameHasTransparency_ = false;
  bool pictureHasTransparency_ = false;
  Size size_;
  FitMode fit_ = FitMode::kFit;
  fxhost::Image picture_;
  std::vector<std::string> files_;
  VideoInput clip_;
};

}  // namespace ruvofx
