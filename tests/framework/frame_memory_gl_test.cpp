// The frame-memory services as an effect sees them: test effects whose main shader writes what it
// reads (past frames, their ages, the state texture, the pre-pass texture and their uniforms)
// into the host's 8-bit framebuffer, one quantity per quadrant or stripe.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "tests/framework/effect_host_fixture.h"

namespace {

// Quadrants of the output: bottom half the past frames' red channels, top half their ages.
const char* const kHistoryShader = R"(
void main()
{
	vec2 p = i_uv / maxUV;
	if ( p.y < 0.5 )
		fragColor = p.x < 0.5 ? vec4( texture( echoTex0, p ).r, texture( echoTex1, p ).r, texture( echoTex2, p ).r, 1.0 )
		                      : vec4( texture( echoTex3, p ).r, float( echoCount ) / 255.0, 0.0, 1.0 );
	else
		fragColor = p.x < 0.5 ? vec4( echoAge.xyz, 1.0 ) : vec4( echoAge.w, 0.0, 0.0, 1.0 );
}
)";

template <int Count>
class HistoryEffect : public framework::FXBase {
 public:
  HistoryEffect() {
    EnableHistory(Count, 0.5f, 0.1f);
    SetupFX(kHistoryShader, false, 0, 2);  // full frame: no stabilisation of the solid inputs
  }
};

// An effect with its own capture interval.
class DelayEffect : public framework::FXBase {
 public:
  DelayEffect() {
    AddParam(ffgl_kit::ParamRange::Create("Delay", 0.3f, {0.0f, 1.0f}));
    EnableHistory(2, 0.5f, 0.1f);
    SetupFX(kHistoryShader, false, 0, 2);
  }
};

// The state's left half carries a chain that each of the three iterations extends from what the
// one before wrote (1, 12, 123), a frame counter the first iteration advances, and the state
// pass's own stateDt; its right half the state pass's resolution and stateTexel. The main pass
// shows both halves below and its own stateDt and stateTexel above.
class StateEffect : public framework::FXBase {
 public:
  StateEffect() {
    EnableState(0.5f, 3);
    SetupFX(R"(
vec4 fxState( vec2 uv )
{
	vec4 previous = texture( stateTex, uv );
	if ( uv.x < 0.5 )
	{
		float chain = stateIter == 0 ? 1.0 : previous.r * 10.0 + float( stateIter + 1 );
		float frames = stateIter == 0 ? previous.g + 1.0 : previous.g;
		return vec4( chain, frames, stateDt * 15.0, 1.0 );
	}
	return vec4( resolution / 4.0, stateTexel.x * 16.0, 1.0 );
}
void main()
{
	vec2 p = i_uv / maxUV;
	vec4 s = texture( stateTex, p );
	fragColor = p.y < 0.5 ? vec4( s.rg / 255.0, s.b, 1.0 ) : vec4( stateDt * 15.0, stateTexel * vec2( 16.0, 12.0 ), 1.0 );
}
)",
            false, 0, 2);
  }
};

// Numbers up to 65535 as (low byte, high byte) in r and g, the beat clock × 100 in b. The pre
// pass writes four stripes: its resolution's width and height and its size from preTexel; the
// main pass shows them below and its own preTexel above.
const char* const kPreShader = R"(
vec4 encode( float v )
{
	v = floor( v + 0.5 );
	return vec4( mod( v, 256.0 ) / 255.0, floor( v / 256.0 ) / 255.0, beatClock * 100.0 / 255.0, 1.0 );
}
vec4 fxPre( vec2 uv )
{
	return encode( uv.x < 0.25 ? resolution.x : uv.x < 0.5 ? resolution.y : uv.x < 0.75 ? 1.0 / preTexel.x : 1.0 / preTexel.y );
}
void main()
{
	vec2 p = i_uv / maxUV;
	fragColor = p.y < 0.5 ? vec4( texture( preTex, p ).rgb, 1.0 ) : encode( p.x < 0.5 ? 1.0 / preTexel.x : 1.0 / preTexel.y );
}
)";

class PreEffect : public framework::FXBase {
 public:
  PreEffect() {
    EnablePre();
    SetupFX(kPreShader, false, 0, 2);
  }
};

class FixedPreEffect : public framework::FXBase {
 public:
  FixedPreEffect() {
    EnablePre(0.5f, 1036800.0f, 20, 10);
    SetupFX(kPreShader, false, 0, 2);
  }
};

// A pre-pass drawn in tiles: the effect asks for its full work in the tiles that hold a pixel left
// of the middle, and in a band further right that leaves out the last column of tiles. Each pixel
// shows its own uv and which program drew it (b: 1 light, 0 full).
const char* const kTiledPreShader = R"(
bool fxPreWork( vec2 lo, vec2 hi )
{
	return lo.x < 0.5 || ( lo.x > 0.6 && hi.x < 0.96 );
}
vec4 fxPre( vec2 uv )
{
	return vec4( uv, FX_PRE_LIGHT == 1 ? 1.0 : 0.0, 1.0 );
}
void main()
{
	fragColor = texture( preTex, i_uv / maxUV );
}
)";

class TiledPreEffect : public framework::FXBase {
 public:
  TiledPreEffect() {
    EnablePre();
    SetupFX(kTiledPreShader, false, 0, 2);
  }
};

// The pixel at (fx, fy) of the output in uv (bottom-up).
const uint8_t* at(const fxhost::Image& image, double fx, double fy) {
  return image.pixel(static_cast<int>(fx * image.width), static_cast<int>((1.0 - fy) * image.height));
}

struct HistoryStep {
  const char* what;
  double time;
  uint8_t red;
  uint8_t echo[4];  // red of echoTex0..3
  double age[4];    // echoAge, seconds
};

struct PreCase {
  const char* what;
  int viewportWidth, viewportHeight;
  float renderScale;  // the Render_Scale option
  int resolution[2];  // what the pre pass sees: the internal size
  int size[2];        // of the pre target
};

template <typename Effect>
class FrameMemoryTest : public EffectHostTest<Effect> {
 protected:
  void SetUp() override {
    EffectHostTest<Effect>::SetUp();
    ASSERT_TRUE(this->host_.instantiate(64, 48));
  }

  // One frame of a solid opaque picture whose red channel is `red`, drawn into a viewport of the
  // given size; returns the output, top-down.
  fxhost::Image frame(double time, uint8_t red, int width = 64, int height = 48) {
    fxhost::Image picture(64, 48);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) picture.rgba[i] = red, picture.rgba[i + 3] = 255;
    input_.upload(picture);
    if (!output_ || outputWidth_ != width || outputHeight_ != height) {
      output_ = std::make_unique<fxhost::OutputTarget>(width, height);
      outputWidth_ = width, outputHeight_ = height;
    }
    EXPECT_TRUE(this->host_.setTime(time));
    EXPECT_TRUE(this->process(input_, *output_, width, height));
    return output_->read();
  }

  // Runs the frames and checks what the main pass of each saw. Ages are read in 1/255 s.
  void checkHistory(int count, const std::initializer_list<HistoryStep>& steps, int width = 64) {
    for (const HistoryStep& step : steps) {
      SCOPED_TRACE(::testing::Message() << step.what << " (t = " << step.time << ")");
      const fxhost::Image out = frame(step.time, step.red, width, 48);
      const uint8_t *echo012 = at(out, 0.25, 0.25), *echo3 = at(out, 0.75, 0.25), *age012 = at(out, 0.25, 0.75),
                    *age3 = at(out, 0.75, 0.75);
      const int echoes[4] = {echo012[0], echo012[1], echo012[2], echo3[0]};
      const int ages[4] = {age012[0], age012[1], age012[2], age3[0]};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(echoes[i], step.echo[i]) << "echoTex" << i;
        EXPECT_NEAR(ages[i], step.age[i] * 255.0, 1.0) << "echoAge[" << i << "]";
      }
      EXPECT_EQ(echo3[1], count) << "echoCount";
    }
  }

  // The four stripes of the bottom half: the pre pass's resolution and its size from preTexel; the
  // top half: the main pass's preTexel.
  void checkPre(const PreCase& c) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(setRenderScale(c.renderScale));
    const fxhost::Image out = frame(1.0, 0, c.viewportWidth, c.viewportHeight);
    auto number = [&](double x, double y) { return at(out, x, y)[0] + 256 * at(out, x, y)[1]; };
    EXPECT_EQ(number(0.125, 0.25), c.resolution[0]) << "resolution.x in the pre pass";
    EXPECT_EQ(number(0.375, 0.25), c.resolution[1]) << "resolution.y in the pre pass";
    EXPECT_EQ(number(0.625, 0.25), c.size[0]) << "1 / preTexel.x in the pre pass";
    EXPECT_EQ(number(0.875, 0.25), c.size[1]) << "1 / preTexel.y in the pre pass";
    EXPECT_EQ(number(0.25, 0.75), c.size[0]) << "1 / preTexel.x in the main pass";
    EXPECT_EQ(number(0.75, 0.75), c.size[1]) << "1 / preTexel.y in the main pass";
  }

  bool setRenderScale(float option) { return this->setParameter("Render_Scale", option); }

  fxhost::InputTexture input_;
  std::unique_ptr<fxhost::OutputTarget> output_;
  int outputWidth_ = 0, outputHeight_ = 0;
};

using FourPastFrames = FrameMemoryTest<HistoryEffect<4>>;
using OnePastFrame = FrameMemoryTest<HistoryEffect<1>>;
using PastFramesWithDelay = FrameMemoryTest<DelayEffect>;

TEST_F(FourPastFrames, NewestFirstEveryIntervalRefilledAfterGapsAndResizes) {
  checkHistory(4, {
                      {"the first frame fills every slot", 0.0, 10, {10, 10, 10, 10}, {0, 0, 0, 0}},
                      {"within the interval: no capture", 0.05, 20, {10, 10, 10, 10}, {0.05, 0.05, 0.05, 0.05}},
                      {"capture into the next slot", 0.15, 30, {30, 10, 10, 10}, {0, 0.15, 0.15, 0.15}},
                      {"", 0.30, 40, {40, 30, 10, 10}, {0, 0.15, 0.30, 0.30}},
                      {"", 0.45, 50, {50, 40, 30, 10}, {0, 0.15, 0.30, 0.45}},
                      {"the ring wraps: the oldest goes", 0.60, 60, {60, 50, 40, 30}, {0, 0.15, 0.30, 0.45}},
                      {"a 2 s pause refills every slot at once", 2.61, 70, {70, 70, 70, 70}, {0, 0, 0, 0}},
                      {"", 2.62, 80, {70, 70, 70, 70}, {0.01, 0.01, 0.01, 0.01}},
                      {"", 2.72, 90, {90, 70, 70, 70}, {0, 0.11, 0.11, 0.11}},
                      {"the clock running backwards refills", 2.5, 100, {100, 100, 100, 100}, {0, 0, 0, 0}},
                  });
  // A wider viewport gives the slots a new size: refilled, though the interval has not passed.
  checkHistory(4, {{"resized", 2.55, 110, {110, 110, 110, 110}, {0, 0, 0, 0}}}, 96);
}

TEST_F(OnePastFrame, EveryNameShowsTheOneSlot) {
  checkHistory(1, {
                      {"first frame", 0.0, 10, {10, 10, 10, 10}, {0, 0, 0, 0}},
                      {"within the interval", 0.05, 20, {10, 10, 10, 10}, {0.05, 0.05, 0.05, 0.05}},
                      {"each capture overwrites it", 0.15, 30, {30, 30, 30, 30}, {0, 0, 0, 0}},
                      {"", 0.20, 40, {30, 30, 30, 30}, {0.05, 0.05, 0.05, 0.05}},
                      {"", 0.26, 50, {50, 50, 50, 50}, {0, 0, 0, 0}},
                  });
}

TEST_F(PastFramesWithDelay, TheEffectsDelayIsTheIntervalAtLeastAFiftieth) {
  // Two slots: the names beyond the second repeat the oldest.
  checkHistory(2, {
                      {"first frame", 0.0, 10, {10, 10, 10, 10}, {0, 0, 0, 0}},
                      {"Delay 0.3: not yet", 0.2, 20, {10, 10, 10, 10}, {0.2, 0.2, 0.2, 0.2}},
                      {"Delay 0.3: due", 0.31, 30, {30, 10, 10, 10}, {0, 0.31, 0.31, 0.31}},
                  });
  ASSERT_TRUE(setParameter("Delay", 0.0f));
  checkHistory(2, {
                      {"Delay 0 still waits 0.02 s", 0.32, 40, {30, 10, 10, 10}, {0.01, 0.32, 0.32, 0.32}},
                      {"Delay 0: due after 0.02 s", 0.335, 50, {50, 30, 30, 30}, {0, 0.025, 0.025, 0.025}},
                  });
}

using StateFeedback = FrameMemoryTest<StateEffect>;

TEST_F(StateFeedback, IterationsChainAndTheTimeStepFollowsTheClock) {
  const struct {
    const char* what;
    double time;
    int width;   // of the host viewport (height 48); the state is half of it
    int frames;  // frames since the state was last cleared
    double dt;   // stateDt
  } steps[] = {
      {"first frame: cleared, a sixtieth", 1.0, 64, 1, 1.0 / 60},
      {"the host's step", 1.02, 64, 2, 0.02},
      {"0.5 s later: a fifteenth, not cleared", 1.52, 64, 3, 1.0 / 15},
      {"the clock stands still: the lower limit", 1.52, 64, 4, 1.0 / 240},
      {"more than 1 s later: cleared", 2.53, 64, 1, 1.0 / 60},
      {"", 2.54, 64, 2, 0.01},
      {"the clock runs backwards: cleared", 2.0, 64, 1, 1.0 / 60},
      {"faster than 240 Hz", 2.001, 64, 2, 1.0 / 240},
      {"resized: new targets, cleared", 2.02, 96, 1, 1.0 / 60},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << step.what << " (t = " << step.time << ")");
    const fxhost::Image out = frame(step.time, 0, step.width, 48);
    const uint8_t *chain = at(out, 0.25, 0.25), *statePass = at(out, 0.75, 0.25), *mainPass = at(out, 0.5, 0.75);
    const double stateWidth = std::round(step.width * 0.5), stateHeight = 24.0;
    EXPECT_EQ(chain[0], 123) << "iterations 0, 1, 2 each read the one before";
    EXPECT_EQ(chain[1], step.frames) << "frames since the state was cleared";
    EXPECT_NEAR(chain[2], step.dt * 15 * 255, 1.0) << "stateDt in the state pass";
    EXPECT_NEAR(mainPass[0], step.dt * 15 * 255, 1.0) << "stateDt in the main pass";
    EXPECT_EQ(statePass[0], step.width / 4) << "the state pass's resolution is the host viewport";
    EXPECT_EQ(statePass[1], 48 / 4);
    EXPECT_NEAR(statePass[2], 16.0 / stateWidth * 255, 1.0) << "stateTexel in the state pass";
    EXPECT_NEAR(mainPass[1], 16.0 / stateWidth * 255, 1.0) << "stateTexel in the main pass";
    EXPECT_NEAR(mainPass[2], 12.0 / stateHeight * 255, 1.0);
  }
}

using PrePass = FrameMemoryTest<PreEffect>;
using FixedPrePass = FrameMemoryTest<FixedPreEffect>;

TEST_F(PrePass, SizeFollowsTheInternalSizeAndItsResolutionIsTheInternalSize) {
  const PreCase cases[] = {
      {"up to 720 rows the pre pass is not reduced", 64, 48, 1, {64, 48}, {64, 48}},
      {"at 50 % it draws at the internal size", 64, 48, 3, {32, 24}, {32, 24}},
      {"above 720 rows: the pre scale, keeping 720 rows", 1920, 1440, 1, {1920, 1440}, {960, 720}},
  };
  for (const PreCase& c : cases) checkPre(c);
}

TEST_F(FixedPrePass, AFixedSizeReplacesTheRule) { checkPre({"fixed 20 × 10", 64, 48, 1, {64, 48}, {20, 10}}); }

using TiledPrePass = FrameMemoryTest<TiledPreEffect>;

// Every pixel is drawn once, at its own uv, by the program its tile's mark asks for, also in the
// tiles at the far edges, which stick out of a size that is no multiple of the tile side and are
// drawn moved inside, over a neighbour that the other program draws.
TEST_F(TiledPrePass, EachTileIsDrawnOnceByTheProgramItsMarkAsksFor) {
  const int width = 100, height = 70;  // 4 x 3 tiles of 32, the last ones partly outside
  const int side = framework::PrePass::kTileSide;
  const fxhost::Image out = frame(1.0, 0, width, height);
  int wrong = 0;
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      const int y = height - 1 - row;
      const uint8_t* p = out.pixel(x, row);
      const int first = x / side * side;
      const double lo = (first + 0.5) / width, hi = (std::min(first + side, width) - 0.5) / width;
      const bool full = lo < 0.5 || (lo > 0.6 && hi < 0.96);
      const bool right = std::abs(p[0] - (x + 0.5) / width * 255) <= 1.0 &&
                         std::abs(p[1] - (y + 0.5) / height * 255) <= 1.0 && p[2] == (full ? 0 : 255);
      if (!right && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel " << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " "
                      << int(p[2]) << (full ? " (a full tile)" : " (a light tile)");
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PrePass, SeesTheBeatClockFromBeforeTheMainPassCountsABar) {
  // Bar phase 0.98 then 0.02: the main pass counts a bar (1.02), the pre pass of the same frame
  // runs before that and still sees 0.02.
  ASSERT_TRUE(host_.setBeat(120.0f, 0.98f));
  frame(1.0, 0);
  ASSERT_TRUE(host_.setBeat(120.0f, 0.02f));
  const fxhost::Image out = frame(1.0 + 1.0 / 60, 0);
  EXPECT_EQ(at(out, 0.125, 0.25)[2], 2) << "beatClock × 100 in the pre pass";
  EXPECT_EQ(at(out, 0.25, 0.75)[2], 102) << "beatClock × 100 in the main pass";
}

}  // namespace
