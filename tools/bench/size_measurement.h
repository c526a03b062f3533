// One size's measurement: a new instance of the plugin at that size, its frames timed against the
// copy pass and the naive fire frame by frame, with the heap allocations and GL calls it makes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/fxhost/frame_driver.h"
#include "tools/fxhost/option_values.h"
#include "tools/fxhost/plugin_host.h"
#include "tools/fxhost/plugin_session.h"

namespace bench {

struct SizeResult {
  fxhost::Size size;
  bool debris = false;  // the row with debris on
  std::vector<double> pluginMs, copyMs, naiveMs, uploadMs;
  std::vector<double> glCalls;  // per timed plugin frame, when they can be counted
  std::vector<double> allocations, allocatedBytes;  // per timed plugin frame
  uint64_t instantiateAllocations = 0;
  uint64_t textureBytes = 0;  // the plugin's textures after the timed frames
};

// The plugin as every size measures it: the session that starts its instances, the host whose
// calls into it are counted, the driver of its frames, and the parameter values (index, value)
// each new instance is given.
struct MeasuredPlugin {
  fxhost::PluginSession* session = nullptr;
  fxhost::PluginHost* host = nullptr;
  fxhost::FrameDriver* driver = nullptr;
  std::vector<std::pair<uint32_t, float>> values;
};

struct FrameCounts {
  int warmup = 0;  // untimed, after the checked first frame
  int timed = 0;
};

// Instantiates the plugin at `size`, measures it and takes the instance down again. False, with
// `error` set, at the first thing that fails; `result` then holds what was measured before it.
bool measureSize(const MeasuredPlugin& plugin, fxhost::Size size, FrameCounts frames, SizeResult* result,
                 std::string* error);

}  // namespace bench
