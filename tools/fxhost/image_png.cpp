// PNG through stb. Files are read and written by us, through std::filesystem, so that UTF-8
// paths work on Windows too; stb only sees memory.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/fxhost/image.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include "stb_image.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fxhost {
namespace {

// Building a path straight from a std::string would read it in the platform's narrow encoding,
// which on Windows need not be UTF-8.
std::filesystem::path fsPath(const std::string& utf8) { return std::filesystem::u8path(utf8); }

// Callback for stb's writer; `context` is the byte vector that writePng passes. It appends because
// stb may deliver the file in several pieces.
void appendBytes(void* context, void* data, int size) {
  auto bytes = static_cast<std::vector<char>*>(context);
  const char* begin = static_cast<const char*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

// `error` may be null, and `image` is left untouched unless decoding succeeds.
bool readPng(const std::string& path, Image* image, std::string* error) {
  std::ifstream file(fsPath(path), std::ios::binary);
  if (!file) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand every file to RGBA, so the buffer holds w * h * 4 bytes whatever
  // `channels` reports about the file itself.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    if (error) *error = path + " is not a readable PNG (" + stbi_failure_reason() + ")";
    return false;
  }
  *image = Image(w, h);
  // The pixels belong to stb, so they are copied out before being released.
  std::copy(pixels, pixels + image->rgba.size(), image->rgba.begin());
  stbi_image_free(pixels);
  return true;
}

bool writePng(const std::string& path, const Image& image, std::string* error) {
  std::vector<char> bytes;
  // The last argument is the stride in bytes; rows are packed without gaps.
  if (!stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4)) {
    if (error) *error = "cannot encode " + path;
    return false;
  }
  // The file is opened only after encoding has succeeded, so a failed encode leaves an existing
  // file as it was.
  std::ofstream file(fsPath(path), std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out errors in buffered bytes, which the destructor would swallow. A
  // failed open also ends up here, as the stream stays in its failed state.
  if (!file.flush()) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace fxhost
