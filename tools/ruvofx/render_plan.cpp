#include "tools/ruvofx/render_plan.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/ruvofx/commands.h"
#include "tools/ruvofx/output_safety.h"

namespace ruvofx {
namespace {

namespace fs = std::filesystem;

// What --out names, by its extension. An existing directory stays a directory whatever its name.
bool classifyOutput(const std::string& out, RenderPlan* plan, std::string* error) {
  std::error_code ec;
  const std::string extension = extensionOf(out);
  if (isPngPath(out)) {
    plan->kind = OutputKind::kPngFile;
  } else if (videoFormatFor(out, &plan->format)) {
    plan->kind = OutputKind::kVideo;
  } else if (extension.empty() || fs::is_directory(fs::u8path(out), ec)) {
    plan->kind = OutputKind::kPngDirectory;
  } else {
    *error = "cannot write ." + extension + " files: --out takes FILE.png, a directory, or a clip .mp4, .webm, .mov "
             "or .gif";
    return false;
  }
  return true;
}

// How many frames at what rate: --frames and --fps when given, else what a folder or clip holds.
bool settleFrames(const RenderOptions& options, RenderPlan* plan, std::string* error) {
  const int available = plan->source.available();
  plan->frames = options.framesGiven || available == 0 ? options.frames : available;
  if (available > 0 && plan->frames > available) {
    *error = "--input " + options.input + " has " + std::to_string(available) + " frames, fewer than --frames " +
             std::to_string(plan->frames);
    return false;
  }
  if (plan->kind == OutputKind::kPngFile && plan->frames > 1) {
    *error = "--out " + options.out + " is a single file, but " + std::to_string(plan->frames) +
             " frames are rendered; give a directory or a clip";
    return false;
  }
  plan->fps = options.fpsGiven || plan->source.fps() <= 0 ? options.fps : plan->source.fps();
  return true;
}

// No input may be written over, and a folder of frames must not mix two renders.
bool keepsInputsSafe(const RenderOptions& options, const RenderPlan& plan, std::string* error) {
  std::vector<std::string> inputs = plan.source.inputPaths();
  if (plan.background.kind == Background::Kind::kPicture) inputs.push_back(options.over);
  return refuseWritingOverInputs(options.out, inputs, error) &&
         (plan.kind != OutputKind::kPngDirectory || checkFrameFolder(options.out, options.overwrite, inputs, error));
}

// Makes the folder the output goes into, but not the folders above it: a mistyped path must not
// leave a new tree of folders somewhere unexpected.
bool makeOutputDirectory(const RenderOptions& options, const RenderPlan& plan, std::string* error) {
  std::error_code ec;
  fs::path dir = fs::u8path(options.out);
  if (plan.kind != OutputKind::kPngDirectory) dir = dir.parent_path();
  if (dir.empty() || fs::is_directory(dir, ec)) return true;
  const fs::path parent = dir.parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    *error = "no folder " + parent.u8string() + " for --out " + options.out +
             ": render makes the output's own folder, not the folders above it";
    return false;
  }
  fs::create_directory(dir, ec);
  if (ec) {
    *error = "cannot create " + dir.u8string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

int planRender(const RenderOptions& options, RenderPlan* plan, std::string* error) {
  if (!classifyOutput(options.out, plan, error)) return kExitUsage;
  if (!plan->source.open(options.input, options.sizeGiven, options.size, options.fit, error)) return kExitInput;
  if (!settleFrames(options, plan, error)) return kExitUsage;
  plan->size = plan->source.size();
  if (plan->kind == OutputKind::kVideo && !videoTakesSize(plan->format, plan->size, error)) return kExitUsage;
  plan->backgroundByFirstFrame = options.over.empty() && plan->kind == OutputKind::kVideo && !keepsAlpha(plan->format);
  if (!options.over.empty() && !parseBackground(options.over, plan->size, &plan->background, error))
    return isPngPath(options.over) ? kExitInput : kExitUsage;
  if (!keepsInputsSafe(options, *plan, error)) return kExitOutput;
  if (!makeOutputDirectory(options, *plan, error)) return kExitOutput;
  return kExitOk;
}

std::string framePath(const RenderOptions& options, const RenderPlan& plan, int k) {
  if (plan.kind == OutputKind::kPngFile) return options.out;
  char name[32];
  std::snprintf(name, sizeof name, "frame_%04d.png", k);
  return (fs::u8path(options.out) / name).u8string();
}

}  // namespace ruvofx
