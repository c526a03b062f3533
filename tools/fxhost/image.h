// An RGBA8 picture in memory, rows top to bottom as in a PNG file. Whether the colour is straight
// or premultiplied is up to the user; PNG files always hold straight alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fxhost {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
  uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
  const uint8_t* pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
};

// Paths are UTF-8. Any PNG colour type is read and converted to RGBA8; false with a reason on error.
bool readPng(const std::string& path, Image* image, std::string* error);
bool writePng(const std::string& path, const Image& image, std::string* error);

}  // namespace fxhost
