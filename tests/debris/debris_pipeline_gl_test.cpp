// The debris output path through the whole framework, driven through plugMain as a host does:
// with no piece the debris path draws exactly what the other paths draw, and "None" is no debris
// whatever the amount. The host checks its state contract on every call.
#include "tests/framework/effect_host_fixture.h"

namespace {

// Option values of the Material parameter.
constexpr float kNone = 0.0f, kSolid = 3.0f, kGasFire = 7.0f;

// Opaque-to-clear stripes of varied colour; still, so no piece breaks off.
fxhost::Image stripes(int width, int height) {
  fxhost::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image.pixel(x, y);
      const uint8_t a = static_cast<uint8_t>((x / 8) % 2 ? 255 : 40 + y);
      p[0] = static_cast<uint8_t>(x * a / width), p[1] = static_cast<uint8_t>(y * a / height), p[2] = a / 2, p[3] = a;
    }
  return image;
}

using DebrisPipeline = EffectHostTest<PassThroughEffect>;

TEST_F(DebrisPipeline, WithoutPiecesEveryMaterialAndAmountDrawsTheSameFrame) {
  const int width = 192, height = 108;
  fxhost::InputTexture input;
  input.upload(stripes(width, height));
  ASSERT_TRUE(host_.instantiate(width, height));
  fxhost::OutputTarget output(width, height);
  auto render = [&](float material, float amount) {
    EXPECT_TRUE(setParameter("Material", material));
    EXPECT_TRUE(setParameter("Debris", amount));
    output.clear();
    EXPECT_TRUE(process(input, output, width, height));
    return output.read();
  };
  const fxhost::Image reference = render(kNone, 0.0f);
  const struct {
    const char* what;
    float material;
    float amount;
    bool debrisPath;
  } cases[] = {
      {"None with Debris 1", kNone, 1.0f, false},
      {"Solid with Debris 0", kSolid, 0.0f, false},
      {"Solid with Debris 1, still picture", kSolid, 1.0f, true},
      {"Gas Fire with Debris 1, still picture", kGasFire, 1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int frame = 0; frame < 3; ++frame) {
      const fxhost::Image result = render(c.material, c.amount);
      EXPECT_TRUE(result.rgba == reference.rgba) << "frame " << frame;
    }
    // The cases without debris come first, so no debris target may exist until the first with.
    if (c.debrisPath) {
      EXPECT_TRUE(effect().Debris().Pieces().PiecesExist());
      EXPECT_EQ(effect().EffectImage().GetWidth(), width);
      EXPECT_EQ(effect().EffectImage().GetHeight(), height);
    } else {
      EXPECT_FALSE(effect().Debris().Pieces().PiecesExist()) << "debris made its targets";
      EXPECT_FALSE(effect().EffectImage().Exists()) << "the debris path was taken";
    }
  }
}

}  // namespace
