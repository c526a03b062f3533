// The performance monitor's rules on a hand-driven clock: when it switches on and off, where
// perf.log goes, when a line is written and what a window holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "perf/perf_monitor.h"
#include "tests/perf/perf_test_support.h"

namespace {

using perftest::Exists;
using perftest::Lines;
using perftest::WriteFile;

class PerfMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_.now = 96.0;
    for (const char* name : {"first", "second", "third"}) system_.AddFolder(temp_.make(name));
  }
  std::string folder(int i) const { return system_.folders.folders[i]; }

  // One frame of `cpuMs` at the current time; the clock then moves on to the next frame. The
  // defaults are exact in binary, so window edges fall on the same frames on every machine.
  void frame(double cpuMs = 7.8125, double frameSeconds = 0.125, int width = 640, int height = 480,
             float scale = 1.0f) {
    const double start = system_.now;
    monitor_.FrameStart();
    system_.now = start + cpuMs / 1000.0;
    monitor_.FrameEnd(width, height, scale);
    system_.now = start + frameSeconds;
  }
  void runFor(double seconds) {
    const double end = system_.now + seconds;
    while (system_.now < end) frame();
  }

  perftest::TemporaryFolder temp_;
  perftest::FakeSystem system_;
  perftest::FakeGpu gpu_;
  perf::PerfMonitor monitor_{system_, gpu_};
};

TEST_F(PerfMonitorTest, OffWithoutVariableOrMarker) {
  runFor(12.0);
  EXPECT_FALSE(monitor_.On());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Exists(folder(i) + "perf.log"));
}

TEST_F(PerfMonitorTest, WhereTheLogGoes) {
  const struct {
    const char* what;
    bool variable;
    int markerFolder;  // -1: none
    int logFolder;
  } cases[] = {
      {"FX_PERF alone: the first folder", true, -1, 0},
      {"a marker in the third folder only", false, 2, 2},
      {"FX_PERF and a marker: the marker's folder", true, 1, 1},
  };
  for (const auto& c : cases) {
    perftest::FakeSystem system;
    perftest::FakeGpu gpu;
    perftest::TemporaryFolder temp;
    for (const char* name : {"first", "second", "third"}) system.AddFolder(temp.make(name));
    system.perfVariable = c.variable;
    if (c.markerFolder >= 0) WriteFile(std::string(system.folders.folders[c.markerFolder]) + "perf_on", "");
    perf::PerfMonitor monitor(system, gpu);
    for (int i = 0; i < 60; ++i) {
      monitor.FrameStart();
      system.now += 0.1;
      monitor.FrameEnd(640, 480, 1.0f);
    }
    EXPECT_TRUE(monitor.On()) << c.what;
    EXPECT_EQ(monitor.PerfFolder(), std::string(system.folders.folders[c.logFolder])) << c.what;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Exists(std::string(system.folders.folders[i]) + "perf.log"), i == c.logFolder) << c.what << " " << i;
  }
}

TEST_F(PerfMonitorTest, OneLineEveryFiveSeconds) {
  system_.perfVariable = true;
  runFor(4.875);
  EXPECT_FALSE(Exists(folder(0) + "perf.log")) << "no line before 5 s";
  runFor(0.25);
  ASSERT_EQ(Lines(folder(0) + "perf.log").size(), 1u);
  runFor(10.0);
  const auto lines = Lines(folder(0) + "perf.log");
  ASSERT_EQ(lines.size(), 3u);
  // 40 frames of 7.8125 ms in the second 5-second window, no GPU sample.
  EXPECT_NE(lines[1].find("    8.0 fps  gpu  -1.00 ms (max   0.00)  cpu  7.81 ms (max  7.81)"), std::string::npos)
      << lines[1];
  EXPECT_EQ(lines[1].rfind("2026-01-02 03:04:05  ", 0), 0u) << lines[1];
}

TEST_F(PerfMonitorTest, GpuSamplesAreAveragedPerWindow) {
  system_.perfVariable = true;
  frame();
  gpu_.samples = {1.0, 3.0, 8.0};
  runFor(5.0);
  const auto lines = Lines(folder(0) + "perf.log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("gpu   4.00 ms (max   8.00)"), std::string::npos) << lines[0];
}

TEST_F(PerfMonitorTest, CpuTimeIsTheFrameBetweenStartAndEnd) {
  system_.perfVariable = true;
  frame(1.0);
  frame(9.0);
  runFor(5.0);
  const auto lines = Lines(folder(0) + "perf.log");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("(max  9.00)"), std::string::npos) << lines[0];
}

TEST_F(PerfMonitorTest, MarkerSwitchesAtTheThreeSecondChecks) {
  const std::string marker = folder(1) + "perf_on";
  const std::string log = folder(1) + "perf.log";
  WriteFile(marker, "");
  runFor(5.5);
  ASSERT_TRUE(monitor_.On());
  ASSERT_EQ(Lines(log).size(), 1u);

  // Removed at 5.5 s (checks at 0, 3, 6, ... s): still on until the check at 6 s.
  std::remove(marker.c_str());
  runFor(0.25);
  EXPECT_TRUE(monitor_.On()) << "switched off before the next check";
  runFor(3.0);
  EXPECT_FALSE(monitor_.On());
  runFor(20.0);
  EXPECT_EQ(Lines(log).size(), 1u) << "lines written while off";

  // Back again: a fresh window, so the first line comes about 5 s after the check that saw it,
  // and it counts only the frames since then.
  WriteFile(marker, "");
  const double created = system_.now;
  while (!monitor_.On()) frame();
  const double switchedOn = system_.now - 0.125;
  EXPECT_LE(switchedOn - created, 3.0);
  runFor(4.875);
  EXPECT_EQ(Lines(log).size(), 1u);
  runFor(0.25);
  const auto lines = Lines(log);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("    8.2 fps"), std::string::npos) << "41 frames in 5 s\n" << lines[1];
}

TEST_F(PerfMonitorTest, ChecksTheSwitchOnlyEveryThreeSeconds) {
  struct CountingSystem : perftest::FakeSystem {
    int checks = 0;
    bool PerfVariableSet() override {
      ++checks;
      return false;
    }
  } system;
  perftest::FakeGpu gpu;
  perf::PerfMonitor monitor(system, gpu);
  for (int i = 0; i < 100; ++i) {  // 10 s at 10 frames a second: checks at 0, 3, 6 and 9 s
    monitor.FrameStart();
    monitor.FrameEnd(64, 64, 1.0f);
    system.now += 0.1;
  }
  EXPECT_EQ(system.checks, 4);
}

TEST_F(PerfMonitorTest, AnUnwritableFolderLosesTheLineAndStartsAFreshWindow) {
  system_.perfVariable = true;
  // The folder's name is taken by a file.
  perftest::WriteFile(temp_.path() + "/taken", "");
  system_.folders = perf::UserFolderList{};
  system_.AddFolder(temp_.path() + "/taken");
  runFor(12.0);
  EXPECT_TRUE(monitor_.On());
  EXPECT_FALSE(Exists(temp_.path() + "/taken/perf.log"));
  EXPECT_FALSE(Exists(temp_.path() + "/perf.log"));
  // Then the folder appears: the next window's line is there, with that window's frames only.
  std::remove((temp_.path() + "/taken").c_str());
  temp_.make("taken");
  runFor(5.0);
  const auto lines = Lines(temp_.path() + "/taken/perf.log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("    8.0 fps"), std::string::npos) << "the lost window's frames stay out\n" << lines[0];
}

TEST_F(PerfMonitorTest, ReleaseGoesToTheGpuClock) {
  monitor_.Release();
  EXPECT_EQ(gpu_.releases, 1);
}

TEST(PerfSwitch, AnEmptyFxPerfStillCounts) {
  perf::PerfSystem real;
  const char* saved = std::getenv("FX_PERF");
  const std::string savedValue = saved ? saved : "";
  setenv("FX_PERF", "", 1);
  EXPECT_TRUE(real.PerfVariableSet());
  unsetenv("FX_PERF");
  EXPECT_FALSE(real.PerfVariableSet());
  if (saved) setenv("FX_PERF", savedValue.c_str(), 1);
}

TEST(SteadyClock, IsMonotonicWithFineResolution) {
  double previous = perf::SteadySeconds(), smallestStep = 1.0;
  for (int i = 0; i < 100000 && smallestStep > 1e-6; ++i) {
    const double now = perf::SteadySeconds();
    ASSERT_GE(now, previous);
    if (now > previous) smallestStep = std::min(smallestStep, now - previous);
    previous = now;
  }
  EXPECT_LE(smallestStep, 1e-6);
}

}  // namespace
