/*
 * Hands out input frames at one render size, whatever they come from. open or openCamera picks the
 * kind, and frame then branches on it: the demo is drawn on demand, a single picture is decoded
 * once and kept, a folder's files are read as needed, and clips and cameras are read through
 * clip_. Pictures from files and devices pass through fitted, which also records whether the frame
 * had transparency.
 */
#include "tools/ruvofx/frame_source.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "tools/fxhost/demo_source.h"
#include "tools/ruvofx/image_fit.h"

namespace ruvofx {
namespace {

namespace fs = std::filesystem;

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

bool hasTransparency(const fxhost::Image& picture) {
  for (size_t i = 3; i < picture.rgba.size(); i += 4)
    if (picture.rgba[i] < 255) return true;
  return false;
}

}  // namespace

// 0 means the kind sets no length of its own.
int FrameSource::available() const {
  if (kind_ == Kind::kDirectory) return static_cast<int>(files_.size());
  return kind_ == Kind::kClip ? clip_.frames() : 0;
}

std::vector<std::string> FrameSource::inputPaths() const {
  std::vector<std::string> paths;
  if (kind_ != Kind::kDemo) paths.push_back(input_);
  if (kind_ == Kind::kDirectory) paths.insert(paths.end(), files_.begin(), files_.end());
  return paths;
}

// Only a size taken from the input is checked here; with sizeGiven, the size that open stored
// stands.
bool FrameSource::settleSize(int width, int height, const std::string& path, bool sizeGiven, std::string* error) {
  if (sizeGiven) return true;
  if (width < kMinSize || width > kMaxSize || height < kMinSize || height > kMaxSize) {
    *error = path + " is " + sizeText(width, height) + "; sizes from " + std::to_string(kMinSize) + " to " +
             std::to_string(kMaxSize) + " are supported (give --size to scale it)";
    return false;
  }
  size_ = {width, height};
  return true;
}

// A folder's first picture is read here just to settle the size, so later files of other sizes are
// fitted to it.
bool FrameSource::open(const std::string& input, bool sizeGiven, Size size, FitMode fit, std::string* error) {
  size_ = size;
  fit_ = fit;
  input_ = input;
  if (input.empty()) {
    kind_ = Kind::kDemo;
    return true;
  }
  std::error_code ec;
  const fs::path path = fs::u8path(input);
  std::string first = input;
  if (fs::is_directory(path, ec)) {
    kind_ = Kind::kDirectory;
    for (const auto& entry : fs::directory_iterator(path, ec))
      if (entry.is_regular_file(ec) && isPngPath(entry.path().u8string())) files_.push_back(entry.path().u8string());
    // Name order is plain byte order, so "10.png" comes before "9.png".
    std::sort(files_.begin(), files_.end());
    if (files_.empty()) {
      *error = "no PNG files in " + input;
      return false;
    }
    first = files_[0];
  } else if (!fs::exists(path, ec)) {
    *error = "no such file: " + input;
    return false;
  } else if (isClipPath(input)) {
    kind_ = Kind::kClip;
    // The clip must be open before its width and height can be asked for.
    return clip_.open(input, error) && settleSize(clip_.width(), clip_.height(), input, sizeGiven, error);
  } else if (isPngPath(input)) {
    kind_ = Kind::kPicture;
  } else {
    *error = "cannot read " + input + ": give a PNG file, a directory of PNG files or a clip (.mp4, .m4v, .mov, "
             ".webm, .mkv, .avi, .gif)";
    return false;
  }

  fxhost::Image image;
  if (!fxhost::readPng(first, &image, error) || !settleSize(image.width, image.height, first, sizeGiven, error))
    return false;
  if (kind_ == Kind::kPicture) {
    // fitted sets frameHasTransparency_, so the copy below has to follow it.
    picture_ = fitted(image);
    pictureHasTransparency_ = frameHasTransparency_;
  }
  return true;
}

bool FrameSource::openCamera(const std::string& device, Size size, FitMode fit, std::string* error) {
  size_ = size;
  fit_ = fit;
  input_ = device;
  kind_ = Kind::kCamera;
  std::error_code ec;
  if (!fs::exists(fs::u8path(device), ec)) {
    *error = "no camera at " + device + " (give --input camera:/dev/videoN)";
    return false;
  }
  // The camera's own size is not adopted: its pictures are fitted to the size passed in.
  return clip_.openDevice(device, error);
}

// Transparency is looked for before scaling, so the transparent bars that fitting may add do not
// count.
fxhost::Image FrameSource::fitted(const fxhost::Image& picture) {
  frameHasTransparency_ = hasTransparency(picture);
  return fitImage(picture, size_, fit_);
}

// `seconds` matters only to the demo and `k` only to a folder.
bool FrameSource::frame(int k, double seconds, fxhost::Image* out, std::string* error) {
  switch (kind_) {
    case Kind::kDemo:
      *out = fxhost::demoFrame(seconds, size_.width, size_.height);
      frameHasTransparency_ = true;  // a figure on a transparent background
      return true;
    case Kind::kPicture:
      *out = picture_;
      frameHasTransparency_ = pictureHasTransparency_;
      return true;
    case Kind::kDirectory: {
      fxhost::Image picture;
      // Past the end the folder starts over: with 3 files, frame 4 reads files_[1].
      if (!fxhost::readPng(files_[static_cast<size_t>(k) % files_.size()], &picture, error)) return false;
      *out = fitted(picture);
      return true;
    }
    case Kind::kClip:
    case Kind::kCamera: {
      fxhost::Image picture;
      // Clips and cameras give whatever comes next, so frames must be asked for in order.
      if (!clip_.next(&picture, error)) return false;
      *out = fitted(picture);
      return true;
    }
  }
  return false;
}

}  // namespace ruvofx
