/*
 * Produces one finished picture per frame for the interactive player: it reads an input frame,
 * runs the plugin into an offscreen target, reads that back, lays it over a background and
 * converts the result to straight alpha. open() must succeed before show(), because it creates the
 * source that show() reads from. resize() replaces the target and then repeats the same two steps,
 * openSource and settleBackground. The background can stay undecided until the first input frame
 * tells whether the input has transparency.
 */
#include "tools/ruvofx/play_frames.h"

#include <chrono>
#include <cstdlib>

#include "tools/fxhost/pixels.h"
#include "tools/ruvofx/camera_input.h"

namespace ruvofx {

fxhost::Image checkerboard(Size size) {
  fxhost::Image image(size.width, size.height);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      uint8_t* p = image.pixel(x, y);
      // The parity of column plus row picks the shade: pixel (0,0) gives 0 and the light 153,
      // (16,0) gives 1 and the dark 102, (16,16) gives 2 and light again.
      p[0] = p[1] = p[2] = ((x / 16 + y / 16) % 2) ? 102 : 153;
      p[3] = 255;
    }
  return image;
}

PlayFrames::PlayFrames(fxhost::PluginHost& host, const PlayOptions& options, Size size)
    : host_(host), driver_(host), options_(options), size_(size),
      output_(std::make_unique<fxhost::OutputTarget>(size.width, size.height)) {
  // The plugin's pass timer runs time-elapsed queries of its own inside the process call, and GL
  // allows only one at a time, so ours stays off then.
  pluginTimesPasses_ = std::getenv("FX_PASS_TIMES") != nullptr;
}

bool PlayFrames::openSource(std::string* error) {
  source_ = std::make_unique<FrameSource>();
  sourceFrame_ = 0;
  std::string device;
  if (cameraDevice(options_.input, &device)) return source_->openCamera(device, size_, FitMode::kFit, error);
  return source_->open(options_.input, true, size_, FitMode::kFit, error);
}

bool PlayFrames::settleBackground(std::string* error) {
  if (options_.over == "checker") {
    background_.kind = Background::Kind::kPicture;
    background_.picture = checkerboard(size_);
  } else if (!options_.over.empty() && !parseBackground(options_.over, size_, &background_, error)) {
    return false;
  }
  // As a render to a clip without alpha: black under a keyed input, the input under an opaque one.
  backgroundByFirstFrame_ = options_.over.empty();
  // A plugin without an input never gets to readInput, so a background that waits for the first
  // frame, or that is the input itself, has to be replaced here.
  if (!driver_.takesInput() && (backgroundByFirstFrame_ || background_.kind == Background::Kind::kInput)) {
    background_ = defaultBackground(true);
    backgroundByFirstFrame_ = false;
  }
  return true;
}

bool PlayFrames::open(std::string* error) {
  if (!openSource(error) || !settleBackground(error)) return false;
  if (!output_->complete()) *error = "cannot make an RGBA8 framebuffer of that size";
  return output_->complete();
}

bool PlayFrames::resize(Size size, std::string* error) {
  // Set first, because openSource and settleBackground both work from size_.
  size_ = size;
  const auto width = static_cast<uint32_t>(size.width), height = static_cast<uint32_t>(size.height);
  output_ = std::make_unique<fxhost::OutputTarget>(size.width, size.height);
  if (!output_->complete()) {
    *error = "cannot make an RGBA8 framebuffer of " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  if (!host_.resize(width, height)) {
    *error = "the plugin refused the size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  // An empty picture makes the next show() read input even with nextInput false, so a resize while
  // paused does not reuse a picture of the old size.
  inputPicture_.rgba.clear();
  return openSource(error) && settleBackground(error);
}

bool PlayFrames::inputAtEnd() const {
  // With 3 frames available, 0 to 2 have been read once sourceFrame_ is 3. A source that reports
  // none available never counts as ended.
  return driver_.takesInput() && source_->available() > 0 && sourceFrame_ >= source_->available();
}

bool PlayFrames::inputOpaque() const { return driver_.takesInput() && !source_->frameHasTransparency(); }

bool PlayFrames::readInput(double seconds, std::string* error) {
  // A clip is read in order; at its end it is opened again, so the input loops.
  if (inputAtEnd() && !openSource(error)) return false;
  if (!source_->frame(sourceFrame_++, seconds, &inputPicture_, error)) return false;
  if (backgroundByFirstFrame_) {
    background_ = defaultBackground(source_->frameHasTransparency());
    backgroundByFirstFrame_ = false;
  }
  fxhost::uploadInput(inputPicture_, &input_);
  return true;
}

bool PlayFrames::runPlugin(int k, double seconds, std::string* error) {
  output_->clear();
  return driver_.runFrame(k, seconds, input_, *output_, error);
}

bool PlayFrames::show(int k, double seconds, bool nextInput, std::string* error) {
  if (driver_.takesInput() && (nextInput || inputPicture_.rgba.empty()) && !readInput(seconds, error)) return false;
  const auto started = std::chrono::steady_clock::now();
  if (!pluginTimesPasses_) gpuTimer_.begin();
  const bool processed = runPlugin(k, seconds, error);
  // Ended before the result is checked, so a failed process call does not leave the query open.
  if (!pluginTimesPasses_) gpuTimer_.end();
  if (!processed) return false;
  picture_ = output_->read();
  processMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (!pluginTimesPasses_) gpuMilliseconds_ = gpuTimer_.milliseconds();
  layOver(background_, inputPicture_, &picture_);
  fxhost::unpremultiply(&picture_);
  return true;
}

}  // namespace ruvofx
