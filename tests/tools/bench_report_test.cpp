// The bench's line on what debris adds: a figure that reads as a sentence, and a word that the
// machine was busy when the run with debris came out faster than the run without.
#include "tools/bench/debris_share.h"
#include "tools/bench/throughput.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

TEST(BenchReport, DebrisShareReadsAsASentence) {
  const struct {
    double share, naiveMs;
    const char* line;
  } cases[] = {
      {1.13, 16.4, "debris at 960x540 adds 1.13 x the naive fire's time: 18.5 ms, where the naive fire takes 16.4 ms"},
      {0.0, 58.0, "debris at 960x540 adds 0.00 x the naive fire's time: 0.0 ms, where the naive fire takes 58.0 ms"},
      {-0.05, 58.0,
       "debris at 960x540: the run with debris came out faster than the run without (-0.05 x the naive fire's "
       "time), so the machine was busy during the run without; measure again"},
  };
  for (const auto& c : cases) EXPECT_EQ(debrisShareLine(960, 540, c.share, c.naiveMs), c.line);
}

TEST(BenchReport, ThroughputIsMegapixelsASecond) {
  // 1920 x 1080 is 2.0736 megapixels: in 100 ms, 20.74 a second.
  EXPECT_EQ(throughputLine(1920, 1080, 100.0, 50.0), "1920x1080: megapixels a second, plugin 20.74, naive fire 41.47");
  EXPECT_EQ(throughputLine(960, 540, 0.0, 10.0), "960x540: megapixels a second, plugin n/a, naive fire 51.84");
}

}  // namespace
}  // namespace bench
