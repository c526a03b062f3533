#include "tools/bench/size_measurement.h"

#include "gl_kit/gl.h"
#include "tools/allocation_counter/allocation_counter.h"
#include "tools/bench/gl_call_counter.h"
#include "tools/bench/reference_pass.h"
#include "tools/bench/stopwatch.h"
#include "tools/bench/texture_memory.h"
#include "tools/fxhost/demo_source.h"
#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/pixels.h"
#include "tools/fxhost/state_contract.h"

namespace bench {
namespace {

// A few distinct pictures, so an effect that keeps the previous frame (motion, stabilisation)
// sees the input change; uploaded before timing, as a host's decoder would have done already.
constexpr int kInputFrames = 4;
constexpr double kInputSpacingSeconds = 0.2;
constexpr double kFps = 30;

double frameSeconds(int k) { return k / kFps; }

std::string sizeText(fxhost::Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// Starts an instance as hosts do (the allocations counted are the start's: instantiation, and
// connecting and introducing the host), then gives it its values.
bool startInstance(const MeasuredPlugin& plugin, fxhost::Size size, SizeResult* result, std::string* error) {
  fxhost::PluginHost& host = *plugin.host;
  const allocations::Totals before = allocations::Read();
  if (!plugin.session->start(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height), "ruvo_bench",
                             error)) {
    *error += " at " + sizeText(size);
    return false;
  }
  result->instantiateAllocations = allocations::Read().calls - before.calls;
  for (const auto& value : plugin.values)
    if (!host.setParameter(value.first, value.second)) {
      *error = "the plugin refused parameter " + std::to_string(value.first) + " = " + std::to_string(value.second);
      return false;
    }
  return true;
}

// The host's side of one size's run: the input frames, the framebuffer the plugin and the
// references draw into, and the two references. Frames are numbered on from the checked first.
class SizeRun {
 public:
  // `hostTextures`: the textures alive before the instance started, all the host's.
  SizeRun(const MeasuredPlugin& plugin, fxhost::Size size, SizeResult* result, std::vector<GLuint> hostTextures)
      : plugin_(plugin), size_(size), result_(result), hostTextures_(std::move(hostTextures)),
        output_(size.width, size.height) {}

  // Uploads the inputs, timing each upload, and makes the references.
  bool prepare(std::string* error) {
    uploadInputs();
    if (!output_.complete()) {
      *error = "cannot make an RGBA8 framebuffer of " + sizeText(size_);
      return false;
    }
    return copy_.create(ReferencePass::Kind::Copy, error) && naive_.create(ReferencePass::Kind::NaiveFire, error);
  }

  // One frame through the checks: the unchecked frames after it are only fair if this one leaves
  // the GL state as a host expects, and so must the copy pass that runs between them.
  bool checkFirstFrame(std::string* error) {
    if (!pluginFrame(next_)) {
      *error = "the plugin failed to process its first frame";
      return false;
    }
    if (!plugin_.host->errors().empty()) {
      *error = "the GL state contract was broken before timing began (see the errors above)";
      return false;
    }
    referenceFrame(copy_, next_++);
    const std::string broken = fxhost::checkStateContract(fxhost::captureHostBindings());
    if (broken.empty()) return true;
    *error = "the copy pass left GL state behind: " + broken;
    return false;
  }

  // The warm-up and the timed frames, straight into the plugin: the checks' own GL queries
  // would be timed with its frames.
  bool runFrames(FrameCounts frames, std::string* error) {
    plugin_.host->checkCalls(false);
    const bool ran = warmUp(frames.warmup, error) && timeFrames(frames.timed, error);
    plugin_.host->checkCalls(true);
    if (ran) measureTextures();
    return ran;
  }

 private:
  // Everything alive now but the host's own, before and since the instance started.
  void measureTextures() {
    std::vector<GLuint> owned = hostTextures_;
    for (const fxhost::InputTexture& input : inputs_) owned.push_back(input.handle());
    owned.push_back(output_.texture());
    result_->textureBytes = textureBytesExcept(owned);
  }

  void uploadInputs() {
    for (int i = 0; i < kInputFrames; ++i) {
      fxhost::Image picture = fxhost::demoFrame(i * kInputSpacingSeconds, size_.width, size_.height);
      fxhost::premultiply(&picture);
      const Clock::time_point start = Clock::now();
      inputs_[i].upload(picture);
      glFinish();
      result_->uploadMs.push_back(millisecondsSince(start));
    }
  }

  bool warmUp(int frames, std::string* error) {
    for (int i = 0; i < frames; ++i, ++next_) {
      const bool done = pluginFrame(next_);
      referenceFrame(copy_, next_);
      if (done) continue;
      *error = "the plugin failed warm-up frame " + std::to_string(next_);
      return false;
    }
    return true;
  }

  bool timeFrames(int frames, std::string* error) {
    for (int i = 0; i < frames; ++i, ++next_)
      if (!timeFrame(next_)) {
        *error = "the plugin failed frame " + std::to_string(next_);
        return false;
      }
    return true;
  }

  // The plugin's frame and then the references', so a change in the machine's load hits all alike.
  bool timeFrame(int k) {
    const allocations::Totals before = allocations::Read();
    const uint64_t callsBefore = glCallCount();
    const Clock::time_point start = Clock::now();
    const bool done = pluginFrame(k);
    result_->pluginMs.push_back(millisecondsSince(start));
    const allocations::Totals after = allocations::Read();
    result_->glCalls.push_back(static_cast<double>(glCallCount() - callsBefore));
    result_->allocations.push_back(static_cast<double>(after.calls - before.calls));
    result_->allocatedBytes.push_back(static_cast<double>(after.bytes - before.bytes));
    result_->copyMs.push_back(timedReferenceFrame(copy_, k));
    result_->naiveMs.push_back(timedReferenceFrame(naive_, k));
    return done;
  }

  // Ends with glFinish, so that work a driver defers is counted in its own frame.
  bool pluginFrame(int k) {
    std::string reason;  // the callers say which frame failed in the bench's own words
    const bool done = plugin_.driver->runFrame(k, frameSeconds(k), inputs_[k % kInputFrames], output_, &reason);
    glFinish();
    return done;
  }

  void referenceFrame(const ReferencePass& pass, int k) {
    const fxhost::InputTexture& input = inputs_[k % kInputFrames];
    pass.draw(input.handle(), size_.width, size_.height, input.hardwareWidth(), input.hardwareHeight(),
              output_.framebuffer(), size_.width, size_.height, static_cast<float>(frameSeconds(k)));
    glFinish();
  }

  double timedReferenceFrame(const ReferencePass& pass, int k) {
    const Clock::time_point start = Clock::now();
    referenceFrame(pass, k);
    return millisecondsSince(start);
  }

  const MeasuredPlugin& plugin_;
  const fxhost::Size size_;
  SizeResult* result_;
  const std::vector<GLuint> hostTextures_;
  fxhost::InputTexture inputs_[kInputFrames];
  fxhost::OutputTarget output_;
  ReferencePass copy_, naive_;
  int next_ = 0;  // the next frame's number, which sets its time and its input
};

// The GL objects of the run go before the instance does, while the context is surely current.
bool runSize(const MeasuredPlugin& plugin, fxhost::Size size, FrameCounts frames, SizeResult* result,
             std::vector<GLuint> hostTextures, std::string* error) {
  SizeRun run(plugin, size, result, std::move(hostTextures));
  const bool ran = run.prepare(error) && run.checkFirstFrame(error) && run.runFrames(frames, error);
  // Taken either way, so a failed run's GL errors are not blamed on the calls that end the instance.
  const std::string glErrors = fxhost::takeGLErrors();
  if (!ran) return false;
  if (glErrors.empty()) return true;
  *error = "GL error during the timed frames: " + glErrors;
  return false;
}

}  // namespace

bool measureSize(const MeasuredPlugin& plugin, fxhost::Size size, FrameCounts frames, SizeResult* result,
                 std::string* error) {
  result->size = size;
  std::vector<GLuint> hostTextures = liveTextures();
  const bool measured = startInstance(plugin, size, result, error) &&
                        runSize(plugin, size, frames, result, std::move(hostTextures), error);
  plugin.session->stop();
  return measured;
}

}  // namespace bench
