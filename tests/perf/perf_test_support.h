// Test doubles for the measuring tools: a measuring environment with a hand-driven clock and a
// folder list of the test's own, a GPU clock that hands out chosen samples, and temporary folders.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "perf/gpu_frame_clock.h"
#include "perf/perf_system.h"
#include "perf/user_folders.h"

namespace perftest {

class FakeSystem : public perf::PerfSystem {
 public:
  double now = 100.0;
  bool perfVariable = false;
  perf::UserFolderList folders;
  double secondsPerRead = 0.0;  // the clock advances this much after every read

  double SteadySeconds() override {
    const double t = now;
    now += secondsPerRead;
    return t;
  }
  bool PerfVariableSet() override { return perfVariable; }
  const perf::UserFolderList& Folders() override { return folders; }
  void FormatLocalTime(char* out, size_t size) override { std::snprintf(out, size, "2026-01-02 03:04:05"); }
  void AddFolder(const std::string& folder) { ASSERT_TRUE(folders.Append(folder.c_str(), "/", '/')) << folder; }
};

class FakeGpu : public perf::GpuFrameClock {
 public:
  std::vector<double> samples;  // handed to the window at the next frame start
  int releases = 0;
  void FrameStart(perf::PerfWindow& window) override {
    for (double ms : samples) window.AddGpu(ms);
    samples.clear();
  }
  void FrameEnd() override {}
  void Release() override { ++releases; }
};

class Environment : public perf::Environment {
 public:
  std::map<std::string, std::string> values;
  const char* Get(const char* name) const override {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  }
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/ruvo_perf_XXXXXX";
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    path_ = mkdtemp(text.data()) ? text.data() : "";
  }
  ~TemporaryFolder() {
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  const std::string& path() const { return path_; }
  std::string make(const std::string& relative) const {
    const std::string folder = path_ + "/" + relative;
    std::system(("mkdir -p '" + folder + "'").c_str());
    return folder;
  }

 private:
  std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }
inline std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

}  // namespace perftest
