// Where a render's input frames come from: the built-in demo, one PNG for every frame, or a
// directory of PNGs taken in name order.
#pragma once

#include <string>
#include <vector>

#include "tools/fxhost/image.h"
#include "tools/ruvofx/command_line.h"

namespace ruvofx {

class FrameSource {
 public:
  // `input` empty means the demo. Settles the render size: --size when given (an input picture
  // must match it: pictures are not scaled), else the picture's size, else 960x540.
  bool open(const std::string& input, bool sizeGiven, Size size, std::string* error);

  Size size() const { return size_; }
  // Frames a directory can supply; 0 when there is no limit.
  int available() const { return static_cast<int>(files_.size()); }

  // Straight-alpha RGBA8, top-down, for frame k shown at `seconds`.
  bool frame(int k, double seconds, fxhost::Image* out, std::string* error);

 private:
  bool checkSize(const fxhost::Image& image, const std::string& path, std::string* error) const;

  enum class Kind { kDemo, kPicture, kDirectory } kind_ = Kind::kDemo;
  Size size_;
  fxhost::Image picture_;
  std::vector<std::string> files_;
};

}  // namespace ruvofx
