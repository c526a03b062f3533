#include "tools/ruvofx/frame_source.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "tools/fxhost/demo_source.h"

namespace ruvofx {
namespace {

namespace fs = std::filesystem;

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

bool FrameSource::checkSize(const fxhost::Image& image, const std::string& path, std::string* error) const {
  if (image.width == size_.width && image.height == size_.height) return true;
  *error = path + " is " + sizeText(image.width, image.height) + " but the render size is " +
           sizeText(size_.width, size_.height) + "; input pictures are not scaled";
  return false;
}

bool FrameSource::open(const std::string& input, bool sizeGiven, Size size, std::string* error) {
  size_ = size;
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
    std::sort(files_.begin(), files_.end());
    if (files_.empty()) {
      *error = "no PNG files in " + input;
      return false;
    }
    first = files_[0];
  } else if (!fs::exists(path, ec)) {
    *error = "no such file: " + input;
    return false;
  } else {
    kind_ = Kind::kPicture;
  }

  fxhost::Image image;
  if (!fxhost::readPng(first, &image, error)) return false;
  if (!sizeGiven) {
    size_ = {image.width, image.height};
    if (size_.width < kMinSize || size_.width > kMaxSize || size_.height < kMinSize || size_.height > kMaxSize) {
      *error = first + " is " + sizeText(image.width, image.height) + "; sizes from " + std::to_string(kMinSize) +
               " to " + std::to_string(kMaxSize) + " are supported";
      return false;
    }
  }
  if (!checkSize(image, first, error)) return false;
  if (kind_ == Kind::kPicture) picture_ = std::move(image);
  return true;
}

bool FrameSource::frame(int k, double seconds, fxhost::Image* out, std::string* error) {
  switch (kind_) {
    case Kind::kDemo:
      *out = fxhost::demoFrame(seconds, size_.width, size_.height);
      return true;
    case Kind::kPicture:
      *out = picture_;
      return true;
    case Kind::kDirectory: {
      const std::string& file = files_[static_cast<size_t>(k) % files_.size()];
      return fxhost::readPng(file, out, error) && checkSize(*out, file, error);
    }
  }
  return false;
}

}  // namespace ruvofx
