// The measuring tools inside real frames: the pass timer's line on standard error, and the
// performance monitor writing perf.log from steady frames that allocate nothing and create no GL
// object. Runs with FX_PASS_TIMES set (see CMakeLists.txt), since the timer reads it at load;
// replaces operator new to count allocations, so it is a binary of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "perf/pass_timer.h"
#include "perf/perf_system.h"
#include "tests/framework/counted_frames.h"
#include "tests/perf/perf_test_support.h"

namespace {

const std::regex kPassLine(
    "passes ms: stab ([0-9.]+) fields ([0-9.]+) hist ([0-9.]+) pre ([0-9.]+) state ([0-9.]+) table ([0-9.]+) main ([0-9.]+) "
    "blit ([0-9.]+) debris ([0-9.]+)");

std::vector<std::vector<double>> PassLines(const std::string& text) {
  std::vector<std::vector<double>> lines;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPassLine); it != std::sregex_iterator(); ++it) {
    std::vector<double> figures;
    for (size_t k = 1; k <= 9; ++k) figures.push_back(std::stod((*it)[k].str()));
    lines.push_back(figures);
  }
  return lines;
}

class MeasuredFrames : public EffectHostTest<PassThroughEffect> {
 protected:
  void SetUp() override {
    EffectHostTest::SetUp();
    fxhost::Image picture(320, 180);
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 7);
    input_.emplace();
    input_->upload(picture);
    output_.emplace(320, 180);
  }

  void start() {
    ASSERT_TRUE(host_.instantiate(320, 180));
    ASSERT_TRUE(setParameter("Render_Scale", 3));  // off-screen, so the blit stage runs
    frames_.emplace(host_.instance(), *input_, *output_, 320, 180);
  }

  // One frame through plugMain, counting the allocations made inside it.
  uint32_t frame() { return frames_->Run(); }

  // Made once the fixture's context exists.
  std::optional<fxhost::InputTexture> input_;
  std::optional<fxhost::OutputTarget> output_;
  std::optional<CountedFrames> frames_;
};

TEST_F(MeasuredFrames, PassTimerPrintsEveryThirtyFrames) {
  ASSERT_TRUE(perf::ProcessPassTimer().On()) << "FX_PASS_TIMES is not set for this test";
  start();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 29; ++i) ASSERT_EQ(frame(), ffgl_kit::kSuccess);
  const std::string first = testing::internal::GetCapturedStderr();
  testing::internal::CaptureStderr();
  ASSERT_EQ(frame(), ffgl_kit::kSuccess);
  const std::string second = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(PassLines(first).empty()) << first;
  const std::vector<std::vector<double>> lines = PassLines(second);
  ASSERT_EQ(lines.size(), 1u) << "frame 30 prints the line\n" << second;
  double total = 0;
  for (double ms : lines[0]) total += ms;
  EXPECT_GT(total, 0.0) << second;
  // History is off for this effect: its stage is an empty gap between two marks.
  EXPECT_LT(lines[0][2], 0.05 * total) << second;
}

TEST_F(MeasuredFrames, MonitorOnSteadyFramesAllocateNothing) {
  // One instance first, so the process-wide pass timer's queries (never deleted) already exist.
  start();
  ASSERT_EQ(frame(), ffgl_kit::kSuccess);
  host_.deinstantiate();
  const int objectsBefore = LiveGLObjects();

  perftest::TemporaryFolder temp;
  perftest::FakeSystem system;
  system.perfVariable = true;
  system.AddFolder(temp.path());
  system.secondsPerRead = 1.25;  // two reads a frame: a line every second frame
  perf::UsePerfSystem(&system);
  start();
  testing::internal::CaptureStderr();  // the pass timer's lines
  // Targets and queries are made in the first frame; a query name counts as an object once it is
  // first used, which takes a turn round the ring of four timestamp pairs.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(frame(), ffgl_kit::kSuccess);
  ExpectSteadyFrames(30, [&](int) { return frame(); });
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(effect().Perf().On());
  host_.deinstantiate();
  perf::UsePerfSystem(nullptr);
  EXPECT_EQ(LiveGLObjects(), objectsBefore) << "the monitor's queries outlived the instance";

  // 35 frames of 2.5 s on the monitor's clock: a line every second frame, with GPU times from
  // the ring in some of them (a sample arrives a frame or more late).
  const std::vector<std::string> lines = perftest::Lines(temp.path() + "/perf.log");
  ASSERT_GE(lines.size(), 15u);
  const std::regex line(
      "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}  Ruvo Fire   +320x180   scale  50% +[0-9]+\\.[0-9] fps"
      "  gpu +([-0-9.]+) ms \\(max +[0-9.]+\\)  cpu +[0-9.]+ ms \\(max +[0-9.]+\\)");
  int withGpu = 0;
  for (const std::string& text : lines) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, line)) << text;
    withGpu += std::stod(match[1].str()) >= 0.0;
  }
  EXPECT_GE(withGpu, static_cast<int>(lines.size()) / 2) << "GPU samples arrived in too few windows";
}

TEST(PassTimerFinishMode, TimesStagesWithTheCpuClock) {
  std::string error;
  auto context = fxhost::GLContext::create(&error);
  ASSERT_TRUE(context) << error;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    perf::PassTimer timer(perf::PassTimer::Mode::Finish, out);
    for (int frame = 0; frame < 30; ++frame) {
      timer.Mark(perf::PassSlot::Stab);
      timer.Mark(perf::PassSlot::Main);
      timer.MarkDraw("slow draw");
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      timer.MarkDraw("quick draw");
      timer.Mark(perf::PassSlot::Debris);
      if (frame == 28) {
        EXPECT_EQ(std::ftell(out), 0) << "a line before 30 frames";
      }
      timer.Report();
    }
  }
  std::rewind(out);
  char text[512] = {};
  const size_t length = std::fread(text, 1, sizeof text - 1, out);
  std::fclose(out);
  const std::vector<std::vector<double>> lines = PassLines(std::string(text, length));
  ASSERT_EQ(lines.size(), 1u) << text;
  EXPECT_GE(lines[0][6], 2.0) << "main slept 2 ms a frame\n" << text;
  EXPECT_LT(lines[0][2], 0.5) << "hist never ran\n" << text;
  // Each named draw runs to the next name or stage mark, within the stage it ran in.
  std::smatch draws;
  const std::string all(text, length);
  ASSERT_TRUE(std::regex_search(all, draws,
                                std::regex("draws ms: main/slow draw ([0-9.]+), main/quick draw ([0-9.]+)\n")))
      << all;
  EXPECT_GE(std::stod(draws[1].str()), 2.0) << all;
  EXPECT_LT(std::stod(draws[2].str()), 0.5) << all;
}

}  // namespace
