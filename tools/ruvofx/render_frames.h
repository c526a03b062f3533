// The frame loop of a render: each frame's input uploaded, that frame's parameter values sent,
// the plugin run, its output read back, laid over the background and written.
#pragma once

#include <string>
#include <vector>

#include "tools/fxhost/plugin_host.h"
#include "tools/ruvofx/command_line.h"
#include "tools/fxhost/setting_ramps.h"
#include "tools/ruvofx/render_plan.h"
#include "tools/ruvofx/video_output.h"

namespace ruvofx {

// What the command line asked of the plugin's parameters.
struct PluginSettings {
  std::vector<fxhost::ParameterInfo> parameters;  // as the started instance lists them
  std::vector<fxhost::ParameterRamp> ramps;
};

// Renders every frame of the plan through the started instance of `host`. Returns an exit
// status: kExitOk, or the kind of failure with `error` set.
int renderFrames(fxhost::PluginHost& host, const RenderOptions& options, RenderPlan& plan,
                 const PluginSettings& settings, VideoOutput& video, std::string* error);

}  // namespace ruvofx
