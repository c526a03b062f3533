#include "tools/ruvofx/video_input.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "tools/ruvofx/camera_input.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/ffmpeg_messages.h"
#include "tools/ruvofx/platform.h"

namespace ruvofx {
namespace {

// The container each extension is read as. Naming it keeps ffmpeg from guessing the format from
// the file's content, where a playlist or concat list posing as a clip could make it open other
// files or addresses.
const std::map<std::string, std::string> kContainers = {
    {"mp4", "mov"}, {"m4v", "mov"}, {"mov", "mov"}, {"webm", "matroska"}, {"mkv", "matroska"},
    {"avi", "avi"}, {"gif", "gif"}};

// "30000/1001" or "25" as frames per second; 0 when unknown.
double rate(const std::string& text) {
  const size_t slash = text.find('/');
  double top = 0, bottom = 1;
  if (!parseNumber(text.substr(0, slash), &top)) return 0;
  if (slash != std::string::npos && (!parseNumber(text.substr(slash + 1), &bottom) || bottom == 0)) return 0;
  return top / bottom;
}

// Runs ffprobe and gives its "key=value" lines as fields; false with ffprobe's reason in user terms.
bool probeFields(const std::vector<std::string>& probe, const std::string& name,
                 std::map<std::string, std::string>* fields, std::string* error) {
  std::unique_ptr<fxhost::ChildProcess> child = startFfmpeg(probe, fxhost::ChildProcess::PipeTo::kOutput, error);
  if (!child) return false;
  std::string text;
  char buffer[1024];
  for (size_t n; (n = child->read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  std::string failure;
  if (!child->finish(&failure)) {
    *error = "cannot read " + name + ": " + inUserTerms(failure, name, name);
    return false;
  }
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t equals = line.find('=');
    if (equals != std::string::npos) (*fields)[line.substr(0, equals)] = line.substr(equals + 1);
    start = end + 1;
  }
  return true;
}

}  // namespace

bool isClipPath(const std::string& path) { return kContainers.count(extensionOf(path)) > 0; }

std::vector<std::string> VideoInput::inputArguments() const {
  if (camera_) return cameraInputArguments(path_);
  std::vector<std::string> args = {"-f", format_, "-protocol_whitelist", "file"};
  // The "file:" prefix makes the name a plain local file, whatever it starts with ("-", "http:").
  if (!videoDecoder_.empty()) args.insert(args.begin(), {"-c:v", videoDecoder_});
  args.insert(args.end(), {"-i", "file:" + path_});
  return args;
}

bool VideoInput::openDevice(const std::string& device, std::string* error) {
  path_ = device;
  camera_ = true;
  std::map<std::string, std::string> fields;
  if (!probeFields(cameraProbeArguments(device), "camera " + device, &fields, error)) return false;
  double w = 0, h = 0;
  if (!parseNumber(fields["width"], &w) || !parseNumber(fields["height"], &h) || w < 1 || h < 1) {
    *error = "cannot read camera " + device + ": it gives no video";
    return false;
  }
  width_ = static_cast<int>(w);
  height_ = static_cast<int>(h);
  return true;
}

bool VideoInput::open(const std::string& path, std::string* error) {
  path_ = path;
  camera_ = false;
  format_ = kContainers.at(extensionOf(path));
  std::vector<std::string> probe = {"ffprobe", "-v", "error", "-f", format_, "-protocol_whitelist", "file",
                                    "-select_streams", "v:0", "-count_packets", "-show_entries",
                                    "stream=codec_name,width,height,r_frame_rate,avg_frame_rate,nb_read_packets:"
                                    "stream_side_data=rotation",
                                    "-of", "default=noprint_wrappers=1", "file:" + path};
  std::map<std::string, std::string> fields;
  if (!probeFields(probe, path, &fields, error)) return false;
  double w = 0, h = 0, count = 0, rotation = 0;
  if (!parseNumber(fields["width"], &w) || !parseNumber(fields["height"], &h) || w < 1 || h < 1) {
    *error = "cannot read " + path + ": it holds no video stream";
    return false;
  }
  parseNumber(fields["nb_read_packets"], &count);
  parseNumber(fields["rotation"], &rotation);
  width_ = static_cast<int>(w);
  height_ = static_cast<int>(h);
  // ffmpeg turns a clip filmed upright on its side back upright as it decodes.
  if (std::lround(std::fabs(rotation)) % 180 == 90) std::swap(width_, height_);
  frames_ = static_cast<int>(count);
  fps_ = rate(fields["avg_frame_rate"]);
  if (!(fps_ > 0 && fps_ <= 1000)) fps_ = rate(fields["r_frame_rate"]);
  if (!(fps_ > 0 && fps_ <= 1000)) fps_ = 0;
  if (frames_ < 1) {
    *error = "cannot read " + path + ": it holds no frames";
    return false;
  }
  // ffmpeg's own VP8/VP9 decoders drop the alpha channel WebM keeps beside the picture.
  const std::string codec = fields["codec_name"];
  videoDecoder_ = codec == "vp9" ? "libvpx-vp9" : codec == "vp8" ? "libvpx" : "";
  return true;
}

bool VideoInput::next(fxhost::Image* out, std::string* error) {
  if (!decoding_) {
    std::vector<std::string> args = {"ffmpeg", "-nostdin", "-hide_banner", "-v", "error"};
    for (const std::string& arg : inputArguments()) args.push_back(arg);
    // Every decoded frame once, in order, whatever its time stamp.
    for (const char* arg : {"-map", "0:v:0", "-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt", "rgba", "pipe:1"})
      args.push_back(arg);
    decoding_ = startFfmpeg(args, fxhost::ChildProcess::PipeTo::kOutput, error);
    if (!decoding_) return false;
  }
  *out = fxhost::Image(width_, height_);
  if (decoding_->read(out->rgba.data(), out->rgba.size()) == out->rgba.size()) {
    ++read_;
    return true;
  }
  std::string failure;
  if (!decoding_->finish(&failure))
    *error = "cannot decode " + path_ + ": " + inUserTerms(failure, path_, path_);
  else
    *error = path_ + " ended after " + std::to_string(read_) + " frames";
  decoding_.reset();
  return false;
}

void VideoInput::close() {
  if (decoding_) decoding_->stop();
  decoding_.reset();
}

}  // namespace ruvofx
