// Every parameter at its extremes and beyond, on a float target where nothing hides an invalid
// pixel: each frame must be a valid premultiplied picture, and once the parameter is back at its
// default the picture must come back to what an undisturbed instance shows.
#include <limits>

#include "tests/reliability/fire_host_fixture.h"

namespace reliability {
namespace {

// Wide and low: the analysis fields, whose cost does not shrink with the output, stay small.
constexpr int kWidth = 96, kHeight = 32;
constexpr double kStep = 1.0 / 30.0;

class ParameterExtremes : public FireHostTest {
 protected:
  void SetUp() override {
    FireHostTest::SetUp();
    if (HasFatalFailure()) return;
    target_ = std::make_unique<FloatTarget>(kWidth, kHeight);
    ASSERT_TRUE(fire_.instantiate(kWidth, kHeight));
  }

  // One frame at `seconds`; false (with a test failure) when it failed or is not a valid picture.
  bool renderValid(double seconds, const std::string& what) {
    upload(input_, seconds, kWidth, kHeight);
    target_->clear();
    if (!fire_.frame(seconds, input_, target_->framebuffer(), kWidth, kHeight)) {
      ADD_FAILURE() << what << ": the frame failed\n" << fire_.errors();
      return false;
    }
    const std::string invalid = FirstInvalidTexel(target_->read(), kWidth);
    EXPECT_EQ(invalid, "") << what;
    EXPECT_EQ(fire_.errors(), "") << what;
    fire_.host().clearErrors();
    return invalid.empty();
  }

  std::unique_ptr<FloatTarget> target_;
  FireInstance fire_;
  fxhost::InputTexture input_;
};

// Values the effect is made for, inside the declared ranges: found invalid before.
TEST_F(ParameterExtremes, InRangeValuesThatOnceGaveInvalidPixels) {
  const struct {
    const char* what;
    std::vector<std::pair<const char*, float>> settings;
  } cases[] = {
      {"Studio_3D 0.3", {{"Studio_3D", 0.3f}}},
      {"Studio_3D 1", {{"Studio_3D", 1.0f}}},
  };
  double seconds = 0.0;
  for (const auto& c : cases) {
    for (const auto& [name, value] : c.settings) ASSERT_TRUE(fire_.set(name, value));
    for (int frame = 0; frame < 8; ++frame, seconds += kStep)
      if (!renderValid(seconds, c.what)) break;
    for (const auto& [name, value] : c.settings) fire_.set(name, 0.0f);
  }
}

TEST_F(ParameterExtremes, OutOfRangeValuesAreHeldToTheRange) {
  ASSERT_TRUE(fire_.set("Motion_Mode", 1.0f));
  double seconds = 0.0;
  for (float motion : {1.2f, 1e30f, -1e30f}) {
    ASSERT_TRUE(fire_.set("Motion", motion));
    for (int frame = 0; frame < 8; ++frame, seconds += kStep)
      if (!renderValid(seconds, "Motion " + std::to_string(motion))) break;
  }
}

// Every parameter through 0, its minimum and maximum, not-a-number, both infinities and ±1e30, a
// frame each. Then everything back at its defaults: within a second of frames the picture must
// come back to that of an instance that started fresh at that moment (the effect's memory, the
// physics spring and the smoothing, fades in about that time).
TEST_F(ParameterExtremes, EveryParameterAtEveryExtremeThenRecovers) {
  const float inf = std::numeric_limits<float>::infinity();
  double seconds = 0.0;
  for (const fxhost::ParameterInfo& p : fire_.parameters()) {
    for (float value : {0.0f, p.minimum, p.maximum, std::nanf(""), inf, -inf, 1e30f, -1e30f}) {
      ASSERT_TRUE(fire_.host().setParameter(p.index, value));
      renderValid(seconds, p.name + " = " + std::to_string(value));
      seconds += kStep;
    }
    ASSERT_TRUE(fire_.host().setParameter(p.index, p.defaultValue));
  }

  FireInstance fresh;
  ASSERT_TRUE(fresh.instantiate(kWidth, kHeight));
  FloatTarget freshTarget(kWidth, kHeight);
  double difference = 0.0;
  for (int frame = 0; frame < 30; ++frame, seconds += kStep) {
    renderValid(seconds, "back at the defaults");
    freshTarget.clear();
    ASSERT_TRUE(fresh.frame(seconds, input_, freshTarget.framebuffer(), kWidth, kHeight));
    difference = MeanDifference(target_->read(), freshTarget.read());
  }
  // Measured: 0.0064 (what remains of the spring's swing and the smoothing after a second); a
  // field left broken shows displaced flames, several times that.
  EXPECT_LT(difference, 0.02) << "the picture did not come back";
  EXPECT_EQ(fresh.errors(), "");
}

}  // namespace
}  // namespace reliability
