// With every frame-memory service on, a steady frame allocates nothing: no heap memory and no GL
// object once the targets exist, captures and clock resets included. This binary counts every
// operator new while a plugMain call runs.
#include "tests/framework/counted_frames.h"

namespace {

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

using FrameMemorySteadyFrames = EffectHostTest<AllServicesEffect>;

TEST_F(FrameMemorySteadyFrames, AllocateNothing) {
  fxhost::InputTexture input;
  fxhost::Image picture(160, 90);
  for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 7);
  input.upload(picture);
  ASSERT_TRUE(host_.instantiate(160, 90));
  fxhost::OutputTarget output(160, 90);

  CountedFrames frames(host_.instance(), input, output, 160, 90);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(frames.Run(), ffgl_kit::kSuccess);  // targets are created here
  // A 2 s pause refills the history and clears the state; neither may allocate.
  ExpectSteadyFrames(40, [&](int i) { return frames.Run(i == 20 ? 2.0 : 1.0 / 60); });
}

}  // namespace
