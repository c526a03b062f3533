// ruvo_bench: frame times of an FFGL effect plugin against a plain copy pass, and the heap
// allocations the plugin makes per frame once it is warm.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/gl/gl.h"
#include "tools/allocation_counter/allocation_counter.h"
#include "tools/bench/gl_call_counter.h"
#include "tools/bench/reference_pass.h"
#include "tools/bench/bench_options.h"
#include "tools/bench/child_process.h"
#include "tools/bench/debris_share.h"
#include "tools/bench/throughput.h"
#include "tools/bench/pass_breakdown.h"
#include "tools/bench/statistics.h"
#include "tools/fxhost/demo_source.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/host_surfaces.h"
#include "tools/fxhost/pixels.h"
#include "tools/fxhost/plugin_host.h"
#include "tools/fxhost/plugin_library.h"
#include "tools/fxhost/state_contract.h"
#include "tools/fxhost/exit_status.h"
#include "tools/fxhost/messages.h"
#include "tools/fxhost/option_parser.h"
#include "tools/fxhost/parameter_setting.h"
#include "tools/fxhost/program_environment.h"

namespace {

// A few distinct pictures, so an effect that keeps the previous frame (motion, stabilisation)
// sees the input change; uploaded before timing, as a host's decoder would have done already.
constexpr int kInputFrames = 4;
constexpr double kInputSpacingSeconds = 0.2;
constexpr double kFps = 30;
constexpr double kBpm = 120;

const char kHelp[] =
    "Usage: ruvo_bench PLUGIN [--sizes WxH[,WxH...]] [--frames N] [--warmup N]\n"
    "                  [--set NAME=VALUE]... [--passes WxH|off] [--debris on|off]\n"
    "\n"
    "Times an FFGL effect plugin frame by frame against two references the host draws into the same\n"
    "framebuffer: a plain copy of the input, the least any effect costs, and a naive one-pass fire\n"
    "(Fire's look from the input's alpha in one fragment program, without analysis passes). It\n"
    "also counts the plugin's heap allocations per frame.\n"
    "\n"
    "  --sizes WxH,...     output sizes to measure (default 960x540,1920x1080,3840x2160)\n"
    "  --frames N          timed frames per size (default 20)\n"
    "  --warmup N          untimed frames per size before timing (default 3)\n"
    "  --set NAME=VALUE    sets a parameter on every instance, as in ruvofx render\n"
    "  --passes WxH|off    the size whose frame is broken down into the plugin's stages (default\n"
    "                      1920x1080 when measured, else the first size); off skips it\n"
    "  --debris on|off     also measure every size with debris on (Debris 1, Material Gas Fire, on\n"
    "                      top of the --set values) and print what it adds (default on)\n"
    "\n"
    "For each size a new instance gets the built-in demo figure, a few distinct frames uploaded\n"
    "beforehand and cycled, at 30 frames a second of host time with 120 bpm beat information.\n"
    "The first frame is checked against the GL state contract; the rest call the plugin directly.\n"
    "Plugin and copy frames alternate, so a change in the machine's load hits both alike, and each\n"
    "frame ends with glFinish so that work a driver defers is counted in its own frame.\n"
    "\n"
    "Per size: median and 90th-percentile milliseconds per frame of the plugin, the copy and the\n"
    "naive fire, the plugin's median over each reference's, and the heap allocations (operator new)\n"
    "made inside the plugin's calls per timed frame. On a software GL, absolute times say little;\n"
    "the ratio to the naive fire (plugin / naive) is the figure to compare. The copy shows the floor.\n"
    "With --debris on, each size gets a second row from a second instance with debris on, and\n"
    "what debris adds is given as a share of the naive one-pass fire's time: the plugin/naive\n"
    "ratio with debris less the ratio without, each from its own run, so a change of load\n"
    "between the two runs hits plugin and reference alike. A share below 0 means the machine was\n"
    "busy during the run without debris, and the line says so.\n";

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct SizeResult {
  fxhost::Size size;
  bool debris = false;  // the row with debris on
  std::vector<double> pluginMs, copyMs, naiveMs, uploadMs;
  std::vector<double> glCalls;  // per timed plugin frame, when they can be counted
  std::vector<double> allocations, allocatedBytes;  // per timed plugin frame
  uint64_t instantiateAllocations = 0;
};

struct Plugin {
  fxhost::PluginHost* host = nullptr;  // the checked route, for set-up and the first frame
  ffgl::PlugMainFn plugMain = nullptr;  // the direct route, for the frames that are timed
  bool takesTime = false;
  std::vector<std::pair<uint32_t, float>> values;
};

bool succeeded(ffgl::Mixed result) { return result.UIntValue == ffgl::kSuccess; }

// Host time and beat for frame k. Four beats to the bar: the bar phase is the fractional count
// of bars so far.
double frameSeconds(int k) { return k / kFps; }
float barPhase(double seconds) {
  const double bars = seconds * kBpm / 60 / 4;
  return static_cast<float>(bars - std::floor(bars));
}

bool startInstance(Plugin& plugin, fxhost::Size size, SizeResult* result, std::string* error) {
  fxhost::PluginHost& host = *plugin.host;
  const auto width = static_cast<uint32_t>(size.width), height = static_cast<uint32_t>(size.height);
  const allocations::Totals before = allocations::Read();
  if (!host.instantiate(width, height)) {
    *error = "instantiate failed at " + std::to_string(size.width) + "x" + std::to_string(size.height);
    return false;
  }
  result->instantiateAllocations = allocations::Read().calls - before.calls;
  if (!host.connect()) {
    *error = "connect failed";
    return false;
  }
  if (!host.setHostInfo("ruvo_bench", "1.0")) {
    *error = "the plugin refused the host information";
    return false;
  }
  for (const auto& value : plugin.values)
    if (!host.setParameter(value.first, value.second)) {
      *error = "the plugin refused parameter " + std::to_string(value.first) + " = " + std::to_string(value.second);
      return false;
    }
  return true;
}

// Instantiates the plugin at `size` and measures it; the instance is gone again on return.
bool measureSize(Plugin& plugin, fxhost::Size size, const bench::BenchOptions& options, SizeResult* result, std::string* error) {
  fxhost::PluginHost& host = *plugin.host;
  result->size = size;
  const int w = size.width, h = size.height;
  const auto uw = static_cast<uint32_t>(w), uh = static_cast<uint32_t>(h);
  bool ok = startInstance(plugin, size, result, error);

  if (ok) {
    // The GL objects go before the instance does, while the context is surely current.
    fxhost::InputTexture inputs[kInputFrames];
    for (int i = 0; i < kInputFrames; ++i) {
      fxhost::Image picture = fxhost::demoFrame(i * kInputSpacingSeconds, w, h);
      fxhost::premultiply(&picture);
      const Clock::time_point start = Clock::now();
      inputs[i].upload(picture);
      glFinish();
      result->uploadMs.push_back(millisecondsSince(start));
    }
    fxhost::OutputTarget output(w, h);
    bench::ReferencePass copy, naive;
    if (!output.complete()) {
      *error = "cannot make an RGBA8 framebuffer of " + std::to_string(w) + "x" + std::to_string(h);
      ok = false;
    } else if (!copy.create(bench::ReferencePass::Kind::Copy, error) ||
               !naive.create(bench::ReferencePass::Kind::NaiveFire, error)) {
      ok = false;
    }

    void* instance = host.instance();
    auto pluginFrame = [&](int k) {
      const fxhost::InputTexture& input = inputs[k % kInputFrames];
      double seconds = frameSeconds(k);
      bool done = true;
      if (plugin.takesTime)
        done = succeeded(plugin.plugMain(ffgl::kSetTime, ffgl::fromPointer(&seconds), instance));
      ffgl::BeatInfo beat{static_cast<float>(kBpm), barPhase(seconds)};
      // Beat information is optional for a plugin, so its answer is not held against it (as in ruvofx).
      plugin.plugMain(ffgl::kSetBeatInfo, ffgl::fromPointer(&beat), instance);
      ffgl::TextureInfo texture{uw, uh, static_cast<uint32_t>(input.hardwareWidth()),
                                static_cast<uint32_t>(input.hardwareHeight()), input.handle()};
      ffgl::TextureInfo* textures[1] = {&texture};
      ffgl::ProcessOpenGLStruct process{1, textures, output.framebuffer()};
      glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer());
      glViewport(0, 0, w, h);
      bench::setGLCallCounting(true);
      done = succeeded(plugin.plugMain(ffgl::kProcessOpenGL, ffgl::fromPointer(&process), instance)) && done;
      bench::setGLCallCounting(false);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glFinish();
      return done;
    };
    auto referenceFrame = [&](const bench::ReferencePass& pass, int k) {
      const fxhost::InputTexture& input = inputs[k % kInputFrames];
      pass.draw(input.handle(), w, h, input.hardwareWidth(), input.hardwareHeight(), output.framebuffer(), w, h,
                static_cast<float>(frameSeconds(k)));
      glFinish();
    };
    auto copyFrame = [&](int k) { referenceFrame(copy, k); };

    int k = 0;
    if (ok) {
      // One frame through the checker: the direct calls after it are only fair if this one
      // leaves the GL state as a host expects.
      const double seconds = frameSeconds(k);
      const fxhost::InputTexture& input = inputs[0];
      if (plugin.takesTime) host.setTime(seconds);
      host.setBeat(static_cast<float>(kBpm), barPhase(seconds));
      if (!host.processFrame(input.handle(), uw, uh, static_cast<uint32_t>(input.hardwareWidth()),
                             static_cast<uint32_t>(input.hardwareHeight()), output.framebuffer(), uw, uh)) {
        *error = "the plugin failed to process its first frame";
        ok = false;
      } else if (!host.errors().empty()) {
        *error = "the GL state contract was broken before timing began (see the errors above)";
        ok = false;
      }
      glFinish();
      copyFrame(k);
      ++k;
      // The copy pass runs between the plugin's frames, so it must hand back the same state.
      const std::string broken = fxhost::checkStateContract(fxhost::captureHostBindings());
      if (ok && !broken.empty()) {
        *error = "the copy pass left GL state behind: " + broken;
        ok = false;
      }
    }
    for (int i = 0; ok && i < options.warmup; ++i, ++k) {
      if (!pluginFrame(k)) {
        *error = "the plugin failed warm-up frame " + std::to_string(k);
        ok = false;
      }
      copyFrame(k);
    }
    for (int i = 0; ok && i < options.frames; ++i, ++k) {
      const allocations::Totals before = allocations::Read();
      const uint64_t callsBefore = bench::glCallCount();
      const Clock::time_point start = Clock::now();
      const bool done = pluginFrame(k);
      result->pluginMs.push_back(millisecondsSince(start));
      const allocations::Totals after = allocations::Read();
      result->glCalls.push_back(static_cast<double>(bench::glCallCount() - callsBefore));
      result->allocations.push_back(static_cast<double>(after.calls - before.calls));
      result->allocatedBytes.push_back(static_cast<double>(after.bytes - before.bytes));
      if (!done) {
        *error = "the plugin failed frame " + std::to_string(k);
        ok = false;
      }
      // The three alternate frame by frame, so a change in the machine's load hits all alike.
      const Clock::time_point copyStart = Clock::now();
      copyFrame(k);
      result->copyMs.push_back(millisecondsSince(copyStart));
      const Clock::time_point naiveStart = Clock::now();
      referenceFrame(naive, k);
      result->naiveMs.push_back(millisecondsSince(naiveStart));
    }
    const std::string glErrors = fxhost::takeGLErrors();
    if (ok && !glErrors.empty()) {
      *error = "GL error during the timed frames: " + glErrors;
      ok = false;
    }
  }

  if (host.instance()) {
    host.disconnect();
    host.deinstantiate();
  }
  return ok;
}

double medianRatio(const SizeResult& r) {
  const double naive = bench::quantile(r.naiveMs, 0.5);
  return naive > 0 ? bench::quantile(r.pluginMs, 0.5) / naive : 0.0;
}

// What debris adds at each size, as a share of the naive fire's time: the difference of the two
// rows' plugin/naive ratios, each from its own run, so a load change between the runs cancels.
void printDebrisShares(const std::vector<SizeResult>& results) {
  for (size_t k = 0; k + 1 < results.size(); ++k) {
    const SizeResult& plain = results[k];
    const SizeResult& debris = results[k + 1];
    if (plain.debris || !debris.debris || plain.size.width != debris.size.width ||
        plain.size.height != debris.size.height)
      continue;
    const double share = medianRatio(debris) - medianRatio(plain);
    const double naive = (bench::quantile(plain.naiveMs, 0.5) + bench::quantile(debris.naiveMs, 0.5)) / 2;
    std::printf("%s\n", bench::debrisShareLine(plain.size.width, plain.size.height, share, naive).c_str());
  }
}

void printResults(const std::vector<SizeResult>& results, bool allocationsVisible, bool glCallsCounted) {
  std::printf("\n%-16s %17s %17s %17s %8s %8s %13s %9s\n", "", "plugin ms", "copy ms", "naive fire ms", "plugin",
              "plugin", "heap allocs", "GL calls");
  std::printf("%-16s %8s %8s %8s %8s %8s %8s %8s %8s %13s %9s\n", "size", "median", "p90", "median", "p90", "median",
              "p90", "/copy", "/naive", "/frame (max)", "/frame");
  for (const SizeResult& r : results) {
    const double pluginMedian = bench::quantile(r.pluginMs, 0.5);
    const std::string size = std::to_string(r.size.width) + "x" + std::to_string(r.size.height) +
                             (r.debris ? " debris" : "");
    const double copyMedian = bench::quantile(r.copyMs, 0.5);
    const double naiveMedian = bench::quantile(r.naiveMs, 0.5);
    char allocations[32];
    if (allocationsVisible)
      std::snprintf(allocations, sizeof allocations, "%.0f (%.0f)", bench::quantile(r.allocations, 0.5),
                    bench::quantile(r.allocations, 1.0));
    else
      std::snprintf(allocations, sizeof allocations, "n/a");
    char calls[32];
    if (glCallsCounted)
      std::snprintf(calls, sizeof calls, "%.0f", bench::quantile(r.glCalls, 0.5));
    else
      std::snprintf(calls, sizeof calls, "n/a");
    std::printf("%-16s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %7.1fx %8.2f %13s %9s\n", size.c_str(), pluginMedian,
                bench::quantile(r.pluginMs, 0.9), copyMedian, bench::quantile(r.copyMs, 0.9), naiveMedian,
                bench::quantile(r.naiveMs, 0.9), copyMedian > 0 ? pluginMedian / copyMedian : 0.0,
                naiveMedian > 0 ? pluginMedian / naiveMedian : 0.0, allocations, calls);
  }
  std::printf("\n/copy, /naive: plugin median over the copy pass's and the naive one-pass fire's median,\n"
              "measured in the same run, frames alternating. Input upload (host side, not in any frame time):");
  for (const SizeResult& r : results)
    if (!r.debris) std::printf(" %dx%d %.2f ms", r.size.width, r.size.height, bench::quantile(r.uploadMs, 0.5));
  std::printf("\n");
  for (const SizeResult& r : results)
    if (!r.debris)
      std::printf("%s\n", bench::throughputLine(r.size.width, r.size.height, bench::quantile(r.pluginMs, 0.5),
                                                bench::quantile(r.naiveMs, 0.5))
                              .c_str());
  printDebrisShares(results);
  std::printf("\n");
  if (allocationsVisible) {
    // Instantiation always allocates, so its count shows that the counter sees the plugin's heap.
    std::printf("heap allocs: operator new calls inside the plugin's calls, median (max) per timed frame;\n"
                "  while instantiating:");
    for (const SizeResult& r : results)
      std::printf(" %dx%d%s %llu", r.size.width, r.size.height, r.debris ? " debris" : "",
                  static_cast<unsigned long long>(r.instantiateAllocations));
    std::printf("\n");
    for (const SizeResult& r : results) {
      double bytes = 0;
      for (double b : r.allocatedBytes) bytes += b;
      if (bytes > 0)
        std::printf("  %dx%d%s: %.0f bytes allocated over %zu timed frames\n", r.size.width, r.size.height,
                    r.debris ? " debris" : "", bytes,
                    r.allocatedBytes.size());
    }
  } else {
    std::printf("heap allocs: n/a, instantiation showed no allocations, so the plugin's heap does not pass\n"
                "through this executable's operator new (a plugin with its own C++ runtime, as on Windows).\n");
  }
  if (glCallsCounted) std::printf("GL calls: every GL call inside the plugin's process-frame call, median per frame.\n");
}

int runBench(const bench::BenchOptions& options, const std::vector<std::string>& all) {
  std::string error;
  // Must be in the environment before the plugin creates its instance and reads it: the frames
  // then follow the host's time and not the wall clock, so every run animates alike.
  fxhost::setEnvironment("FX_HOST_CLOCK", "1");
  // Declared first, so it is destroyed last: unloading the library may still touch GL.
  std::unique_ptr<fxhost::GLContext> context = fxhost::GLContext::create(&error);
  if (!context) {
    fxhost::printError("no OpenGL context: " + error);
    return fxhost::kExitPlugin;
  }
  std::unique_ptr<fxhost::PluginLibrary> library = fxhost::PluginLibrary::load(options.plugin, &error);
  if (!library) {
    fxhost::printError(error);
    return fxhost::kExitPlugin;
  }
  // Both routes into the plugin, checked and direct, go through the allocation counter.
  const ffgl::PlugMainFn plugMain = allocations::CountingPlugMain(library->plugMain());
  fxhost::PluginHost host(plugMain);
  if (!host.initialise()) {
    fxhost::printError("the plugin failed to initialise: " + options.plugin);
    return fxhost::kExitPlugin;
  }

  Plugin plugin;
  plugin.host = &host;
  plugin.plugMain = plugMain;
  fxhost::PluginIdentity identity;
  bool ok = host.identity(&identity);
  if (!ok) error = "the plugin gave no plugin information";
  if (ok && identity.type != ffgl::kTypeEffect) {
    error = "only effect plugins can be measured against a copy of their input";
    ok = false;
  }
  std::string settingsText;
  if (ok) {
    plugin.takesTime = host.capability(ffgl::kCapSetTime) == ffgl::kTrue;
    const std::vector<fxhost::ParameterInfo> parameters = host.parameters();
    for (const fxhost::Setting& setting : options.settings) {
      uint32_t index = 0;
      float value = 0;
      if (!fxhost::resolveSetting(setting, parameters, &index, &value, &error)) {
        host.deinitialise();
        fxhost::printError(error);
        return fxhost::kExitUsage;
      }
      plugin.values.emplace_back(index, value);
      settingsText += (settingsText.empty() ? "" : " ") + setting.name + "=" + setting.value;
    }
  }

  // The debris row: the same settings with debris on, the moving demo figure shedding Gas Fire.
  Plugin withDebris = plugin;
  if (ok && options.debrisRow) {
    const std::vector<fxhost::ParameterInfo> parameters = host.parameters();
    for (const fxhost::Setting& setting : {fxhost::Setting{"Debris", "1"}, fxhost::Setting{"Material", "Gas Fire"}}) {
      uint32_t index = 0;
      float value = 0;
      if (!fxhost::resolveSetting(setting, parameters, &index, &value, &error)) {
        host.deinitialise();
        fxhost::printError("no debris row: " + error + " (use --debris off)");
        return fxhost::kExitUsage;
      }
      withDebris.values.emplace_back(index, value);
    }
  }

  std::string glCountReason;
  const bool glCallsCounted = bench::installGLCallCounter(&glCountReason);
  if (!glCallsCounted) std::fprintf(stderr, "GL calls not counted: %s\n", glCountReason.c_str());

  std::vector<SizeResult> results;
  if (ok) {
    std::printf("plugin   %s (%s), %s\n", identity.name.c_str(), identity.id.c_str(), options.plugin.c_str());
    std::printf("GL       %s\n", context->description().c_str());
    std::printf("frames   %d timed after %d warm-up per size; plugin, copy and naive fire frames alternate\n", options.frames,
                options.warmup);
    std::printf("settings %s\n", settingsText.empty() ? "defaults" : settingsText.c_str());
    std::fflush(stdout);
    for (const fxhost::Size& size : options.sizes) {
      for (int debris = 0; ok && debris <= (options.debrisRow ? 1 : 0); ++debris) {
        std::fprintf(stderr, "measuring %dx%d%s ...\n", size.width, size.height, debris ? " with debris" : "");
        const Clock::time_point start = Clock::now();
        SizeResult result;
        result.debris = debris != 0;
        if (!measureSize(debris ? withDebris : plugin, size, options, &result, &error)) {
          ok = false;
          break;
        }
        std::fprintf(stderr, "  done in %.1f s\n", millisecondsSince(start) / 1000);
        results.push_back(std::move(result));
      }
      if (!ok) break;
    }
  }
  host.deinitialise();

  bool allocationsVisible = false;
  for (const SizeResult& r : results) allocationsVisible = allocationsVisible || r.instantiateAllocations > 0;
  if (!results.empty()) printResults(results, allocationsVisible, glCallsCounted);
  bench::PassBreakdown breakdown;
  bool brokenDown = false;
  if (ok && !bench::measurePasses(bench::executablePath(all.empty() ? "" : all[0]), options.plugin, options.sizes,
                                  options.warmup, options.settings, options.passes, &breakdown, &brokenDown, &error))
    ok = false;
  if (brokenDown) bench::printPassBreakdown(breakdown);
  for (const std::string& e : host.errors()) std::fprintf(stderr, "error: %s\n", e.c_str());
  if (!ok) fxhost::printError(error);
  return ok && host.errors().empty() ? fxhost::kExitOk : fxhost::kExitPlugin;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all = fxhost::startUp(argc, argv);
  const std::vector<std::string> args(all.begin() + (all.empty() ? 0 : 1), all.end());
  return fxhost::runCommand(args, bench::parseBenchOptions, kHelp,
                            [&all](const bench::BenchOptions& options) { return runBench(options, all); });
}
