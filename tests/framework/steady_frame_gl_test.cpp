// A steady frame allocates nothing: no heap memory and no GL object once the targets exist, on
// every path a frame can take: direct and off-screen output, every frame-memory service (captures
// and clock resets included), debris, and the stabilisation, reveal, mask (with its prefilter at
// large inputs) and motion passes all running. This binary counts every operator new while a plugMain call runs.
#include <ostream>

#include "tests/framework/counted_frames.h"

namespace {

// Every frame-memory service on.
class AllServicesEffect : public framework::FXBase {
 public:
  AllServicesEffect() {
    AddParam(ffgl_kit::ParamRange::Create("Glow", 0.5f, {0.0f, 1.0f}));
    EnablePre();
    EnableState(0.5f, 2);
    EnableHistory(4, 0.5f, 0.02f);  // a capture every other frame at 60 Hz
    SetupFX(
        "vec4 fxPre( vec2 uv ) { return vec4( uv, Glow, 1.0 ); }\n"
        "vec4 fxState( vec2 uv ) { return texture( stateTex, uv ) * 0.5 + texture( preTex, uv ) * stateDt; }\n"
        "void main() { fragColor = texture( stateTex, fxUV ) + echoAt( 3, fxUV ) * echoAge.w + preAt( fxUV ); }\n",
        false, 0, 0);
  }
};

struct Setting {
  const char* name;  // null: no setting
  float value;
};

struct SteadyCase {
  const char* name;
  ffgl_kit::PluginFactory effect;
  int width, height;
  Setting settings[3];
  bool moving;  // a bright bar walking across the picture, so every temporal pass has work
  int frames;
  int pauseAt;  // the frame that comes after a 2 s pause (-1: none)
  bool debris;  // the debris targets must exist once the targets are made
};

// CTest lists a case by its name.
void PrintTo(const SteadyCase& c, std::ostream* out) { *out << c.name; }

constexpr ffgl_kit::PluginFactory kPassThrough = &ffgl_kit::CreateInstance<PassThroughEffect>;

const SteadyCase kCases[] = {
    {"DirectOutput", kPassThrough, 320, 180, {{"Render_Scale", 1.0f}}, false, 100, -1, false},
    {"OffScreenOutput", kPassThrough, 320, 180, {{"Render_Scale", 3.0f}}, false, 100, -1, false},
    // The pause refills the history and clears the state.
    {"FrameMemory", &ffgl_kit::CreateInstance<AllServicesEffect>, 160, 90, {}, false, 40, 20, false},
    {"Debris", kPassThrough, 320, 180, {{"Material", 7.0f /* Gas Fire */}, {"Debris", 1.0f}}, false, 60, -1, true},
    {"MotionRevealFullScale", kPassThrough, 320, 180,
     {{"Render_Scale", 1.0f}, {"Motion_Mode", 1.0f}, {"Edge_Smooth", 1.0f}}, true, 60, -1, false},
    // Render_Scale 50% limits the stabilised copy to the internal size.
    {"MotionRevealHalfScale", kPassThrough, 320, 180,
     {{"Render_Scale", 3.0f}, {"Motion_Mode", 1.0f}, {"Edge_Smooth", 1.0f}}, true, 60, -1, false},
    // Four input pixels a field texel: the mask pass reads the mask prefilter's blocks.
    {"MaskPrefilter", kPassThrough, 1920, 1080, {{"Render_Scale", 1.0f}, {"Edge_Smooth", 1.0f}}, false, 6, -1, false},
};

class SteadyFrames : public EffectHostTest<PassThroughEffect>, public ::testing::WithParamInterface<SteadyCase> {
 protected:
  void SetUp() override { SetUpWith(GetParam().effect); }
};

TEST_P(SteadyFrames, AllocateNothing) {
  const SteadyCase& c = GetParam();
  fxhost::InputTexture input;
  fxhost::Image picture(c.width, c.height);
  for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 7);
  input.upload(picture);
  ASSERT_TRUE(host_.instantiate(c.width, c.height));
  for (const Setting& setting : c.settings) {
    if (!setting.name) continue;
    ASSERT_TRUE(setParameter(setting.name, setting.value));
  }
  fxhost::OutputTarget output(c.width, c.height);

  CountedFrames frames(host_.instance(), input, output, c.width, c.height);
  int n = 0;
  auto oneFrame = [&](int i) {
    if (c.moving) {
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
          uint8_t* p = picture.pixel(x, y);
          p[0] = p[1] = p[2] = (x / 8 + n) % 6 == 0 ? 230 : 20;
          p[3] = x < c.width - 20 ? 255 : 90;
        }
      input.upload(picture);
    }
    ++n;
    return frames.Run(i == c.pauseAt ? 2.0 : 1.0 / 60);
  };
  for (int i = 0; i < 3; ++i) ASSERT_EQ(oneFrame(-2), ffgl_kit::kSuccess);  // targets are created here
  if (c.debris) {
    const auto* fx = dynamic_cast<framework::FXBase*>(static_cast<ffgl_kit::CFFGLPlugin*>(host_.instance()));
    ASSERT_TRUE(fx->Debris().Pieces().PiecesExist());
  }
  ExpectSteadyFrames(c.frames, oneFrame);
}

INSTANTIATE_TEST_SUITE_P(Paths, SteadyFrames, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SteadyCase>& param) { return param.param.name; });

}  // namespace
