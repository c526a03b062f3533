// The perf.log line: its columns, and the figures of a window with and without GPU samples.
#include <gtest/gtest.h>

#include <string>

#include "perf/perf_window.h"

namespace {

std::string Line(int width, int height, float scale, const perf::PerfWindow& window, double now,
                 const char* name = "Ruvo Fire") {
  char text[512];
  const size_t length = perf::FormatPerfLine(text, sizeof text, "2026-01-02 03:04:05", name, width, height, scale,
                                           window, now);
  // Building the string from the returned length puts that length under test along with the text.
  return std::string(text, length);
}

perf::PerfWindow WindowAt(double start) {
  perf::PerfWindow window;
  window.Restart(start);
  return window;
}

TEST(PerfLine, ColumnsOfAWholeLine) {
  // Two CPU samples in the half second from 10.0 to 10.5 give 4.0 fps. The averages are (4 + 6) /
  // 2 = 5.00 and (2.5 + 3.5) / 2 = 3.00.
  perf::PerfWindow window = WindowAt(10.0);
  for (double ms : {4.0, 6.0}) window.AddCpu(ms);
  for (double ms : {2.5, 3.5}) window.AddGpu(ms);
  EXPECT_EQ(Line(1920, 1080, 1.0f, window, 10.5),
            "2026-01-02 03:04:05  Ruvo Fire          1920x1080  scale 100%    4.0 fps  gpu   3.00 ms (max   3.50)"
            "  cpu  5.00 ms (max  6.00)\n");
}

TEST(PerfLine, Fields) {
  perf::PerfWindow empty = WindowAt(0.0);
  perf::PerfWindow busy = WindowAt(0.0);
  // Each AddCpu call counts as one frame: 300 over 5 s is 60 fps, and over the one-millisecond
  // minimum it is 300000.
  for (int i = 0; i < 300; ++i) busy.AddCpu(1.0);
  const struct {
    const char* what;
    int width, height;
    float scale;
    // Held by reference, so the rows share the two windows above, which must outlive the table.
    const perf::PerfWindow& window;
    double now;
    const char* expected;
  } cases[] = {
      {"scale 0.75 is 75 in three columns", 640, 480, 0.75f, empty, 5.0, "scale  75%"},
      {"scale 0.5", 640, 480, 0.5f, empty, 5.0, "scale  50%"},
      {"640 x 480: width right, height left in five columns", 640, 480, 1.0f, empty, 5.0, "    640x480   scale"},
      {"no GPU sample: average -1.00, max 0.00", 640, 480, 1.0f, empty, 5.0, "gpu  -1.00 ms (max   0.00)"},
      {"no frame: cpu average over one", 640, 480, 1.0f, empty, 5.0, "cpu  0.00 ms (max  0.00)"},
      {"300 frames in 5 s", 640, 480, 1.0f, busy, 5.0, "   60.0 fps"},
      {"a window of no time counts a millisecond", 640, 480, 1.0f, busy, 0.0, "300000.0 fps"},
  };
  for (const auto& c : cases) {
    const std::string line = Line(c.width, c.height, c.scale, c.window, c.now);
    EXPECT_NE(line.find(c.expected), std::string::npos) << c.what << "\n" << line;
  }
}

TEST(PerfLine, NameFillsSixteenColumns) {
  const perf::PerfWindow window = WindowAt(0.0);
  // The gap is 12 spaces filling the name to sixteen columns, 2 between columns, and 3 that
  // right-align "64" in five.
  EXPECT_NE(Line(64, 64, 1.0f, window, 5.0, "Ruvo").find("  Ruvo" + std::string(12 + 2 + 3, ' ') + "64x64"),
            std::string::npos);
  // A name of exactly sixteen letters gets no padding, which leaves 2 + 3 = 5 spaces.
  EXPECT_NE(Line(64, 64, 1.0f, window, 5.0, "SixteenLettersXY").find("  SixteenLettersXY     64x64"),
            std::string::npos);
}

TEST(PerfLine, TooSmallABufferKeepsTheNewline) {
  const perf::PerfWindow window = WindowAt(0.0);
  // Time, gap, name column and gap take 19 + 2 + 16 + 2 = 39 characters, so the cut falls just
  // before the width, and the newline takes the last place.
  char text[40];
  const size_t length =
      perf::FormatPerfLine(text, sizeof text, "2026-01-02 03:04:05", "Ruvo Fire", 64, 64, 1.0f, window, 5.0);
  // Asserted, because the lines below index with this length and a zero would wrap around.
  ASSERT_EQ(length, sizeof text - 1);
  EXPECT_EQ(text[length - 1], '\n');
  EXPECT_EQ(text[length], '\0');
}

TEST(PerfWindow, RestartClearsTheSumsAndSetsTheNextLine) {
  perf::PerfWindow window = WindowAt(0.0);
  window.AddCpu(3.0);
  window.AddGpu(9.0);
  window.Restart(7.0);
  // Neither count can be negative, so a zero sum means that both are zero.
  EXPECT_EQ(window.cpuCount + window.gpuCount, 0);
  EXPECT_EQ(window.cpuMax + window.gpuMax + window.cpuSum + window.gpuSum, 0.0);
  EXPECT_DOUBLE_EQ(window.start, 7.0);
  // The next line falls due five seconds after the new start: 7 + 5 = 12.
  EXPECT_DOUBLE_EQ(window.nextLog, 12.0);
}

}  // namespace
