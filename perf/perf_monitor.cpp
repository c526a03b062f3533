// The performance monitor's switch check, frame bracket and perf.log line.
#include "perf/perf_monitor.h"

#include <cstring>

#include "ffgl_kit/plugin_info.h"

namespace perf {

namespace {

// `folder` + `file` into `out`; false (and nothing usable in `out`) when it does not fit.
bool JoinPath(char* out, size_t size, const char* folder, const char* file) {
  const size_t folderLength = std::strlen(folder), fileLength = std::strlen(file);
  if (folderLength + fileLength + 1 > size) return false;
  std::memcpy(out, folder, folderLength);
  std::memcpy(out + folderLength, file, fileLength + 1);
  return true;
}

}  // namespace

void PerfMonitor::FrameStart() {
  PerfSystem& system = System();
  const double now = system.SteadySeconds();
  if (now >= nextCheck_) {
    CheckSwitch(now);
    if (!on_) return;
  } else if (!on_) {
    return;
  }
  frameStart_ = now;
  Gpu().FrameStart(window_);
}

void PerfMonitor::CheckSwitch(double now) {
  PerfSystem& system = System();
  nextCheck_ = now + kCheckSeconds;
  const bool variableSet = system.PerfVariableSet();
  const UserFolderList& folders = system.Folders();
  perfFolder_[0] = '\0';
  bool markerFound = false;
  for (int i = 0; i < folders.count && !markerFound; ++i) {
    char marker[UserFolderList::kMaxPathBytes];
    if (JoinPath(marker, sizeof marker, folders.folders[i], "perf_on") && system.FileExists(marker)) {
      std::memcpy(perfFolder_, folders.folders[i], sizeof perfFolder_);
      markerFound = true;
    }
  }
  if (!markerFound && !variableSet) {
    on_ = false;
    return;
  }
  if (!markerFound && folders.count > 0) std::memcpy(perfFolder_, folders.folders[0], sizeof perfFolder_);
  if (!on_) window_.Restart(now);
  on_ = true;
}

void PerfMonitor::FrameEnd(int width, int height, float scale) {
  if (!on_) return;
  const double now = System().SteadySeconds();
  Gpu().FrameEnd();
  window_.AddCpu((now - frameStart_) * 1000.0);
  if (window_.nextLog > now) return;
  WriteWindow(now, width, height, scale);
  window_.Restart(now);
}

void PerfMonitor::WriteWindow(double now, int width, int height, float scale) {
  PerfSystem& system = System();
  char timeStamp[32];
  system.FormatLocalTime(timeStamp, sizeof timeStamp);
  // The identity's name field holds sixteen bytes with no terminator when the name fills it.
  char name[17] = {};
  if (const ffgl_kit::PluginInfo* info = ffgl_kit::GetPluginInfo()) std::memcpy(name, info->name, 16);
  char line[512];
  const size_t length = FormatPerfLine(line, sizeof line, timeStamp, name, width, height, scale, window_, now);
  char path[UserFolderList::kMaxPathBytes];
  // A line that cannot be written is lost; the next window starts all the same.
  if (JoinPath(path, sizeof path, perfFolder_, "perf.log")) system.AppendToFile(path, line, length);
}

void PerfMonitor::Release() { Gpu().Release(); }

}  // namespace perf
