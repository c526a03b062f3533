#include "tools/ruvofx/video_output.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/ruvofx/ffmpeg_messages.h"
#include "tools/ruvofx/platform.h"

namespace ruvofx {
namespace {

namespace fs = std::filesystem;

// Encoder settings per format. The frames arrive as straight RGBA, which is also what these
// formats' alpha means.
std::vector<std::string> encoderArguments(VideoFormat format) {
  switch (format) {
    case VideoFormat::kMp4:
      return {"-c:v", "libx264", "-preset", "medium", "-crf", "18", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
              "-f", "mp4"};
    case VideoFormat::kWebm:
      return {"-c:v", "libvpx-vp9", "-pix_fmt", "yuva420p", "-crf", "24", "-b:v", "0", "-row-mt", "1",
              "-deadline", "good", "-cpu-used", "4", "-f", "webm"};
    case VideoFormat::kMov:
      return {"-c:v", "prores_ks", "-profile:v", "4444", "-pix_fmt", "yuva444p10le", "-f", "mov"};
    case VideoFormat::kGif:
      // One palette made from the whole clip, error-diffusion dithered; the clip loops forever.
      return {"-filter_complex", "split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse=dither=sierra2_4a",
              "-loop", "0", "-f", "gif"};
  }
  return {};
}

std::string rateText(double fps) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", fps);
  return text;
}

}  // namespace

bool videoFormatFor(const std::string& path, VideoFormat* out) {
  const std::string extension = extensionOf(path);
  if (extension == "mp4" || extension == "m4v")
    *out = VideoFormat::kMp4;
  else if (extension == "webm")
    *out = VideoFormat::kWebm;
  else if (extension == "mov")
    *out = VideoFormat::kMov;
  else if (extension == "gif")
    *out = VideoFormat::kGif;
  else
    return false;
  return true;
}

bool keepsAlpha(VideoFormat format) { return format == VideoFormat::kWebm || format == VideoFormat::kMov; }

bool videoTakesSize(VideoFormat format, Size size, std::string* error) {
  // H.264 in 4:2:0 halves the colour resolution both ways: it takes even sizes only.
  if (format == VideoFormat::kMp4 && (size.width % 2 != 0 || size.height % 2 != 0)) {
    *error = "MP4 needs an even width and height, the render size is " + std::to_string(size.width) + "x" +
             std::to_string(size.height);
    return false;
  }
  return true;
}

bool VideoOutput::open(const std::string& path, VideoFormat format, Size size, double fps, std::string* error) {
  path_ = path;
  const fs::path target = fs::u8path(path);
  // No other render, in this process or another, picks the same name for its unfinished file; and
  // ffmpeg's -n would refuse one that was taken. (Not std::random_device: it would make ruvofx
  // need glibc 2.36 for arc4random.)
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string tag = std::to_string(processId()) + "-" + std::to_string(now);
  partial_ = (target.parent_path() / fs::u8path("." + target.filename().u8string() + "." + tag + ".part")).u8string();

  std::vector<std::string> args = {"ffmpeg", "-nostdin", "-hide_banner", "-v", "error", "-f", "rawvideo",
                                   "-pix_fmt", "rgba", "-s", std::to_string(size.width) + "x" + std::to_string(size.height),
                                   "-framerate", rateText(fps), "-i", "pipe:0"};
  for (const std::string& arg : encoderArguments(format)) args.push_back(arg);
  // -n: never overwrite; "file:" keeps the name a local file whatever it looks like.
  args.insert(args.end(), {"-n", "file:" + partial_});
  encoder_ = startFfmpeg(args, fxhost::ChildProcess::PipeTo::kInput, error);
  if (!encoder_) partial_.clear();
  return encoder_ != nullptr;
}

bool VideoOutput::write(const fxhost::Image& straight, std::string* error) {
  if (encoder_->write(straight.rgba.data(), straight.rgba.size())) return true;
  // The encoder stopped reading: its own message says why.
  std::string why;
  if (encoder_->finish(&why)) why = "ffmpeg stopped taking frames";
  *error = "cannot write " + path_ + ": " + inUserTerms(why, partial_, path_);
  encoder_.reset();
  abandon();
  return false;
}

bool VideoOutput::finish(std::string* error) {
  if (!encoder_) return false;
  std::string why;
  bool encoded = encoder_->finish(&why);
  if (!encoded) *error = "cannot write " + path_ + ": " + inUserTerms(why, partial_, path_);
  encoder_.reset();
  // Interrupted while ffmpeg finished, the clip must not appear after all.
  if (encoded && interruptionRequested()) {
    *error = "interrupted";
    encoded = false;
  }
  std::error_code ec;
  if (encoded) fs::rename(fs::u8path(partial_), fs::u8path(path_), ec);
  if (!encoded || ec) {
    if (ec) *error = "cannot name the video " + path_ + ": " + ec.message();
    abandon();
    return false;
  }
  partial_.clear();
  return true;
}

void VideoOutput::abandon() {
  if (encoder_) encoder_->stop();
  encoder_.reset();
  std::error_code ec;
  if (!partial_.empty()) fs::remove(fs::u8path(partial_), ec);
  partial_.clear();
}

}  // namespace ruvofx
