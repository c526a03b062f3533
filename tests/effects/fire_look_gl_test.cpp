// The fire look on real frames, driven through plugMain as a host drives it: which layers appear
// under which parameters, how far the flames reach, the palettes' colours, and a valid
// premultiplied output at every parameter extreme. Pictures are judged by measured properties.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fire_host_test.h"
#include "tests/support/float_target.h"
#include "tools/fxhost/demo_source.h"
#include "tools/fxhost/image.h"
#include "tools/fxhost/pixels.h"

namespace {

constexpr int kW = 320, kH = 240;

// The test body: an opaque rectangle standing on the bottom edge, its top edge 108 rows
// (0.45 picture heights) up, so flames of any height fit above it.
constexpr int kBodyX0 = 112, kBodyX1 = 208;  // columns [x0, x1)
constexpr int kBodyTop = 132;                // first body row, top-down

struct Rgb {
  float r, g, b;
};

Rgb hexColour(int h) { return {((h >> 16) & 255) / 255.0f, ((h >> 8) & 255) / 255.0f, (h & 255) / 255.0f}; }

// The palettes' stops, dark to core, as the shader holds them.
const int kPalettes[5][5] = {{0x1a0200, 0x9a1400, 0xff5200, 0xffb300, 0xfff6d0},
                             {0x00031a, 0x00228a, 0x1f6bff, 0x7fd8ff, 0xf0ffff},
                             {0x021a00, 0x0a6a00, 0x4dff00, 0xd4ff4d, 0xf8ffe0},
                             {0x0a001a, 0x4a0080, 0xb000ff, 0xff66e0, 0xfff0ff},
                             {0x100c08, 0x604020, 0xd09050, 0xffe0b0, 0xffffff}};

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb ramp(int palette, float x) {
  x = std::clamp(x, 0.0f, 1.0f) * 4.0f;
  const int i = std::min(static_cast<int>(x), 3);
  return mix(hexColour(kPalettes[palette][i]), hexColour(kPalettes[palette][i + 1]), x - static_cast<float>(i));
}

// Largest channel distance from c to the nearest point of a palette's ramp.
float distanceToRamp(int palette, Rgb c) {
  float best = 1e9f;
  for (int i = 0; i <= 400; ++i) {
    const Rgb q = ramp(palette, i / 400.0f);
    best = std::min(best, std::max({std::abs(q.r - c.r), std::abs(q.g - c.g), std::abs(q.b - c.b)}));
  }
  return best;
}

fxhost::Image transparent() { return fxhost::Image(kW, kH); }

fxhost::Image rectangleBody(uint8_t r, uint8_t g, uint8_t b) {
  fxhost::Image image(kW, kH);
  for (int y = kBodyTop; y < kH; ++y)
    for (int x = kBodyX0; x < kBodyX1; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  return image;
}

bool insideBody(int x, int y, int margin) {
  return x >= kBodyX0 - margin && x < kBodyX1 + margin && y >= kBodyTop - margin;
}

Rgb straight(const uint8_t* p) {
  const float a = p[3] / 255.0f;
  return {p[0] / 255.0f / a, p[1] / 255.0f / a, p[2] / 255.0f / a};
}

// Rows of non-transparent output above the body's top edge, in picture heights.
float flameReach(const fxhost::Image& image) {
  for (int y = 0; y < kBodyTop; ++y)
    for (int x = 0; x < kW; ++x)
      if (image.pixel(x, y)[3] > 0) return static_cast<float>(kBodyTop - y) / kH;
  return 0.0f;
}

// Mean straight colour of the body's interior, away from its edges.
Rgb bodyColour(const fxhost::Image& image) {
  Rgb sum{0, 0, 0};
  int n = 0;
  for (int y = kBodyTop + 8; y < kH; ++y)
    for (int x = kBodyX0 + 8; x < kBodyX1 - 8; ++x, ++n) {
      const Rgb c = straight(image.pixel(x, y));
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
    }
  return {sum.r / n, sum.g / n, sum.b / n};
}

// Times spread over several spark lives and flame shapes.
const double kTimes[] = {0.8, 1.9, 3.1, 4.6, 6.2};

class FireLook : public FireHostTest {
 protected:
  void SetUp() override { StartFire(kW, kH); }

  void set(std::initializer_list<std::pair<const char*, float>> values) {
    for (const auto& [name, value] : values) ASSERT_TRUE(setParameter(name, value)) << name;
  }

  // The frame at `seconds`, after two frames of run-up as a host plays them: the analysis fields
  // smooth over time and ignore their history for the first two frames, so a still picture has
  // settled by the third.
  fxhost::Image render(const fxhost::Image& straightPicture, double seconds) {
    fxhost::Image picture = straightPicture;
    fxhost::premultiply(&picture);
    input_->upload(picture);
    for (int k = 2; k >= 0; --k) {
      EXPECT_TRUE(host_.setTime(seconds - k / 30.0));
      output_->clear();
      EXPECT_TRUE(process(*input_, *output_, kW, kH));
    }
    return output_->read();
  }
};

TEST_F(FireLook, AnEmptyFrameGivesAFullyTransparentOutput) {
  // Everything at its most visible: still nothing may appear without a body.
  set({{"Intensity", 2.0f}, {"Sparks", 1.0f}, {"Height", 1.0f}, {"Body_Burn", 1.0f}});
  for (double t : {0.8, 4.6}) {
    const fxhost::Image result = render(transparent(), t);
    const bool empty = std::all_of(result.rgba.begin(), result.rgba.end(), [](uint8_t v) { return v == 0; });
    EXPECT_TRUE(empty) << "at t = " << t;
  }
}

// Flames live between the body's top edge and their reach; sparks rise far beyond it. With a
// low flame height the two zones are well apart.
TEST_F(FireLook, IntensityAndSparksSwitchTheirOwnLayersOnly) {
  constexpr float kHeight = 0.3f;
  constexpr int kReachRows = static_cast<int>(0.45f * kHeight * kH);  // 32
  const struct {
    float intensity, sparks;
    bool flames, sparksShow;
  } cases[] = {{1.3f, 0.9f, true, true}, {0.0f, 0.9f, false, true}, {1.3f, 0.0f, true, false}, {0.0f, 0.0f, false, false}};
  const fxhost::Image body = rectangleBody(128, 128, 128);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Intensity " << c.intensity << ", Sparks " << c.sparks);
    set({{"Height", kHeight}, {"Intensity", c.intensity}, {"Sparks", c.sparks}});
    // Sparks are dots a few pixels wide that never cover a pixel fully at this size; the flames
    // cover most of their zone at least half.
    int flameZone = 0, flamePixels = 0, sparkPixels = 0, outside = 0;
    for (double t : kTimes) {
      const fxhost::Image result = render(body, t);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const uint8_t alpha = result.pixel(x, y)[3];
          if (!insideBody(x, y, 2)) outside += alpha > 0;
          if (y < kBodyTop - kReachRows - 6) sparkPixels += alpha > 0;
          if (y < kBodyTop - 2 && y >= kBodyTop - kReachRows / 2 && x >= kBodyX0 && x < kBodyX1) {
            ++flameZone;
            flamePixels += alpha >= 128;
          }
        }
      // The body burns whatever the two switches say: grey turns into the palette's reds.
      const Rgb burnt = bodyColour(result);
      EXPECT_GT(burnt.r, burnt.g + 0.1f) << "at t = " << t;
    }
    const float flameCover = static_cast<float>(flamePixels) / flameZone;
    if (c.flames) {
      EXPECT_GT(flameCover, 0.5f) << "the lower half of the flame zone above the body";
    } else {
      EXPECT_LT(flameCover, 0.01f) << "no flames: only passing sparks there";
    }
    if (c.sparksShow) {
      EXPECT_GT(sparkPixels, 20) << "sparks above the flames' reach";
    } else {
      EXPECT_EQ(sparkPixels, 0) << "nothing above the flames' reach";
    }
    if (!c.flames && !c.sparksShow) {
      EXPECT_EQ(outside, 0) << "only the body itself";
    }
  }
}

TEST_F(FireLook, BodyBurnMixesTheBodysColourTowardsThePaletteRamp) {
  // Without flames and sparks the body alone shows. Its luma picks the ramp position
  // 0.75 × luma plus up to 0.1 of ember flicker.
  const uint8_t source[3] = {60, 140, 200};
  const Rgb src{60 / 255.0f, 140 / 255.0f, 200 / 255.0f};
  const float luma = 0.299f * src.r + 0.587f * src.g + 0.114f * src.b;
  set({{"Intensity", 0.0f}, {"Sparks", 0.0f}});
  const fxhost::Image body = rectangleBody(source[0], source[1], source[2]);
  for (float burn : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(::testing::Message() << "Body_Burn " << burn);
    set({{"Body_Burn", burn}});
    // Every colour the body may take: the source mixed towards any ramp point the flicker allows.
    Rgb lo{1, 1, 1}, hi{0, 0, 0};
    for (int i = 0; i <= 100; ++i) {
      const Rgb c = mix(src, ramp(0, luma * 0.75f + 0.1f * i / 100.0f), burn);
      lo = {std::min(lo.r, c.r), std::min(lo.g, c.g), std::min(lo.b, c.b)};
      hi = {std::max(hi.r, c.r), std::max(hi.g, c.g), std::max(hi.b, c.b)};
    }
    const float tolerance = 2.5f / 255;
    for (double t : {1.0, 3.5}) {
      const fxhost::Image result = render(body, t);
      int wrong = 0;
      for (int y = kBodyTop + 8; y < kH; ++y)
        for (int x = kBodyX0 + 8; x < kBodyX1 - 8; ++x) {
          const uint8_t* p = result.pixel(x, y);
          const Rgb c = straight(p);
          wrong += p[3] != 255 || c.r < lo.r - tolerance || c.r > hi.r + tolerance || c.g < lo.g - tolerance ||
                   c.g > hi.g + tolerance || c.b < lo.b - tolerance || c.b > hi.b + tolerance;
        }
      EXPECT_EQ(wrong, 0) << "body pixels outside [" << lo.r << " " << lo.g << " " << lo.b << "] .. [" << hi.r << " "
                          << hi.g << " " << hi.b << "] at t = " << t;
    }
  }
}

TEST_F(FireLook, FullFrameBurnsTheWholePictureWithoutSparks) {
  set({{"Scope", 0.0f}, {"Intensity", 2.0f}});
  const fxhost::Image body = rectangleBody(128, 128, 128);
  for (double t : {1.2, 3.7}) {
    set({{"Sparks", 1.0f}});
    const fxhost::Image withSparks = render(body, t);
    set({{"Sparks", 0.0f}});
    const fxhost::Image without = render(body, t);
    EXPECT_TRUE(withSparks.rgba == without.rgba) << "a spark was born at t = " << t;
    int uncovered = 0;
    for (size_t i = 3; i < without.rgba.size(); i += 4) uncovered += without.rgba[i] != 255;
    EXPECT_EQ(uncovered, 0) << "pixels not burning, transparent input included";
    const Rgb burnt = bodyColour(without);
    EXPECT_GT(burnt.r, burnt.g + 0.1f);
  }
}

TEST_F(FireLook, FlamesReachTheirHeightAboveTheBodyAndNoFurther) {
  // Sparks rise further than any flame; without them everything above the body is flame.
  // Intensity at its maximum makes the faintest heat visible, so the reach is at its longest.
  set({{"Sparks", 0.0f}, {"Intensity", 2.0f}, {"Turbulence", 1.0f}});
  const fxhost::Image body = rectangleBody(128, 128, 128);
  // The small mask blur lets heat begin a few rows above the edge itself.
  constexpr float kEdgeAllowance = 0.015f;
  for (float height : {0.0f, 0.3f, 0.6f, 1.0f}) {
    SCOPED_TRACE(::testing::Message() << "Height " << height);
    set({{"Height", height}});
    // The heat ends at 0.45 × Height above the body, but the visible tips end sooner: the heat
    // falls off as (1 - d / reach)^1.4, and a pixel shows only once the heat times the noise
    // gain (about 1 near the noise's peaks) passes about 0.17: the flame threshold 0.12 plus
    // the foot of the coverage ramp. The weight is (2/7)^1.4 ≈ 0.17 at five sevenths of the reach.
    const float reach = 0.45f * height;
    const float tips = reach * 5.0f / 7.0f;
    float highest = 0;
    for (double t : kTimes) highest = std::max(highest, flameReach(render(body, t)));
    EXPECT_LE(highest, tips + kEdgeAllowance) << "flames beyond their reach " << reach;
    EXPECT_GE(highest, 0.85f * tips) << "flames fall short of their reach " << reach;
  }
}

// A thin body with nothing below it, like a raised arm: the heat found above it must not depend
// on whether more body happens to lie a full reach below the pixel.
TEST_F(FireLook, FlamesRiseAsHighAboveAThinBodyAsAboveATallOne) {
  set({{"Sparks", 0.0f}, {"Intensity", 2.0f}, {"Turbulence", 0.0f}, {"Height", 1.0f}});
  constexpr int kBarTop = 150, kBarBottom = 156;  // six rows, top-down
  fxhost::Image bar(kW, kH);
  for (int y = kBarTop; y < kBarBottom; ++y)
    for (int x = 60; x < 260; ++x) {
      uint8_t* p = bar.pixel(x, y);
      p[0] = p[1] = p[2] = 128, p[3] = 255;
    }
  const float tips = 0.45f * 5.0f / 7.0f;  // as above a tall body, in picture heights
  float highest = 0.0f;
  for (double t : kTimes) {
    const fxhost::Image image = render(bar, t);
    int top = kBarTop;
    for (int y = kBarTop - 1; y >= 0; --y)
      for (int x = 100; x < 220; ++x)
        if (image.pixel(x, y)[3] > 0) top = y;
    highest = std::max(highest, static_cast<float>(kBarTop - top) / kH);
  }
  EXPECT_GE(highest, 0.85f * tips) << "flames above a thin body stop short";
}

TEST_F(FireLook, EachPaletteColoursTheFlamesItsOwnWay) {
  // Every flame pixel lies on its palette's ramp, and nearly all of them nearer to it than to any
  // other palette's (the ramps come close only at a few points, around their bright ends).
  set({{"Sparks", 0.0f}});
  const fxhost::Image body = rectangleBody(128, 128, 128);
  for (int palette = 0; palette < 5; ++palette) {
    SCOPED_TRACE(::testing::Message() << "Palette " << palette);
    set({{"Palette", static_cast<float>(palette)}});
    int flames = 0, offRamp = 0, nearerAnother = 0;
    for (double t : {1.4, 4.1}) {
      const fxhost::Image result = render(body, t);
      for (int y = 0; y < kBodyTop - 2; ++y)
        for (int x = 0; x < kW; ++x) {
          const uint8_t* p = result.pixel(x, y);
          // Enough coverage that the straight colour survives 8-bit rounding.
          if (p[3] < 96) continue;
          ++flames;
          const Rgb c = straight(p);
          const float own = distanceToRamp(palette, c);
          offRamp += own > 0.025f;
          for (int other = 0; other < 5; ++other)
            if (other != palette && distanceToRamp(other, c) < own) {
              ++nearerAnother;
              break;
            }
        }
    }
    ASSERT_GT(flames, 500);
    EXPECT_EQ(offRamp, 0) << "of " << flames << " flame pixels";
    EXPECT_LT(nearerAnother, flames / 20) << "of " << flames << " flame pixels nearer another palette";
  }
}

TEST_F(FireLook, SpeedZeroFreezesTheFlamesButNotTheSparks) {
  const fxhost::Image body = rectangleBody(128, 128, 128);
  const struct {
    float speed, sparks;
    bool same;
  } cases[] = {{0.0f, 0.0f, true}, {1.0f, 0.0f, false}, {0.0f, 1.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Speed " << c.speed << ", Sparks " << c.sparks);
    set({{"Speed", c.speed}, {"Sparks", c.sparks}});
    EXPECT_EQ(render(body, 1.5).rgba == render(body, 2.5).rgba, c.same);
  }
}

TEST_F(FireLook, OutputIsValidPremultipliedAtEveryParameterExtreme) {
  // The demo figure has soft edges and several colours. Besides each slider's own ends, a host
  // may send values outside them: the kit stores range values as sent.
  const fxhost::Image figure = fxhost::demoFrame(1.0, kW, kH);
  const std::vector<std::pair<const char*, std::vector<float>>> sweep = {
      {"Palette", {0, 4}},          {"Height", {0, 1, -1, 5}},    {"Intensity", {0, 2, 40}},
      {"Flame_Scale", {0.3f, 4, 0}}, {"Turbulence", {0, 1, 30}}, {"Speed", {0, 3, -2}},
      {"Body_Burn", {0, 1, 3}},     {"Sparks", {0, 1}},           {"Scope", {0, 1}},
      {"Mask_Source", {1}},         {"Luma_Key", {0, 1}}};
  fxhost::Image picture = figure;
  fxhost::premultiply(&picture);
  input_->upload(picture);
  FloatTarget target(kW, kH);
  ASSERT_TRUE(target.complete());

  auto check = [&](const std::string& what) {
    for (double t : {0.0, 2.7}) {
      ASSERT_TRUE(host_.setTime(t));
      target.poison();
      ASSERT_TRUE(host_.processFrame(input_->handle(), kW, kH, static_cast<uint32_t>(input_->hardwareWidth()),
                                     static_cast<uint32_t>(input_->hardwareHeight()), target.framebuffer(), kW, kH));
      const std::vector<float> pixels = target.read();
      int bad = 0;
      for (size_t i = 0; i < pixels.size(); i += 4) {
        const float a = pixels[i + 3];
        bool ok = std::isfinite(a) && a >= 0 && a <= 1;
        for (int c = 0; c < 3; ++c) ok = ok && std::isfinite(pixels[i + c]) && pixels[i + c] >= 0 && pixels[i + c] <= a;
        bad += !ok;
      }
      EXPECT_EQ(bad, 0) << what << " at t = " << t;
    }
  };

  const std::vector<fxhost::ParameterInfo> parameters = host_.parameters();
  auto defaultOf = [&](const std::string& name) {
    for (const auto& p : parameters)
      if (p.name == name) return p.defaultValue;
    ADD_FAILURE() << "no parameter " << name;
    return 0.0f;
  };
  for (const auto& [name, values] : sweep) {
    for (float value : values) {
      ASSERT_TRUE(setParameter(name, value));
      check(std::string(name) + " = " + std::to_string(value));
    }
    // Back to the default, so each extreme is seen on its own.
    ASSERT_TRUE(setParameter(name, defaultOf(name)));
  }
  // And all at once, at both ends.
  for (bool high : {false, true}) {
    for (const auto& [name, values] : sweep)
      ASSERT_TRUE(setParameter(name, high ? *std::max_element(values.begin(), values.end())
                                          : *std::min_element(values.begin(), values.end())));
    check(high ? "every parameter at its highest" : "every parameter at its lowest");
  }
}

}  // namespace
