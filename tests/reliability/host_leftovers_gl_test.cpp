// Hosts that leave GL state behind that the default-state contract does not cover (a scissor
// rectangle from their own UI, a stencil test from their compositor, sampler objects on the texture
// units, ...): the host sets one piece just before every process call, over frames of a moving
// input, and Fire must draw the frames a clean host gets, bit for bit, and hand the piece back
// exactly as the host set it. Into a host framebuffer with and without a depth-stencil buffer, by
// each of the ways a frame reaches the host's target.
#include <algorithm>
#include <cstdlib>

#include "tests/reliability/fire_host_fixture.h"

namespace reliability {
namespace {

constexpr int kWidth = 160, kHeight = 96, kFrames = 4;
constexpr double kFirstSecond = 1.0, kStep = 1.0 / 15.0;  // the performer moves fast enough to shed debris

// The ways a frame reaches the host's target, by parameter values.
struct OutputPath {
  const char* name;
  float renderScale;  // option: 1 Full, 3 50%
  float debris;
  float material;  // option: 0 None, 3 Solid
};
constexpr OutputPath kPaths[] = {
    {"drawn directly", 1.0f, 0.0f, 0.0f},
    {"scaled up from half size", 3.0f, 0.0f, 0.0f},
    {"drawn with debris", 1.0f, 1.0f, 3.0f},
};

// The frames that differ, each with how many pixels and by how much at most; empty when none does.
std::string differences(const std::vector<fxhost::Image>& frames, const std::vector<fxhost::Image>& clean) {
  if (frames.size() != clean.size()) return "frames missing";
  std::string text;
  for (size_t k = 0; k < frames.size(); ++k) {
    const std::vector<uint8_t>& a = frames[k].rgba;
    const std::vector<uint8_t>& b = clean[k].rgba;
    int pixels = 0, largest = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
      int most = 0;
      for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int{a[i + c]} - int{b[i + c]}));
      pixels += most > 0;
      largest = std::max(largest, most);
    }
    if (pixels > 0)
      text += "frame " + std::to_string(k) + ": " + std::to_string(pixels) + " pixels off by up to " +
              std::to_string(largest) + "/255\n";
  }
  return text;
}

class HostLeftovers : public FireHostTest, public ::testing::WithParamInterface<fxhost::HostDepthStencil> {
 protected:
  // The frames of a new instance along `path`, with `leftovers` set around every process call.
  std::vector<fxhost::Image> render(const OutputPath& path, const std::vector<fxhost::Leftover>& leftovers,
                                    std::string* errors) {
    std::vector<fxhost::Image> frames;
    FireInstance fire;
    if (!fire.instantiate(kWidth, kHeight) || !fire.set("Render_Scale", path.renderScale) ||
        !fire.set("Debris", path.debris) || !fire.set("Material", path.material)) {
      ADD_FAILURE() << "Fire did not start";
      return frames;
    }
    fire.host().leftovers().choose(leftovers);
    fxhost::OutputTarget output(kWidth, kHeight, GetParam());
    fxhost::InputTexture input;
    for (int k = 0; k < kFrames; ++k) {
      const double seconds = kFirstSecond + k * kStep;
      upload(input, seconds, kWidth, kHeight);
      output.clear();
      EXPECT_TRUE(fire.frame(seconds, input, output.framebuffer(), kWidth, kHeight)) << "frame " << k;
      frames.push_back(output.read());
    }
    *errors = fire.errors();
    return frames;
  }
};

TEST_P(HostLeftovers, FramesEqualACleanHostsAndTheHostGetsItsStateBack) {
  fxhost::Image lastDrawnDirectly;
  for (const OutputPath& path : kPaths) {
    SCOPED_TRACE(path.name);
    std::string errors;
    const std::vector<fxhost::Image> clean = render(path, {}, &errors);
    ASSERT_EQ(errors, "");
    ASSERT_FALSE(clean.empty());
    // Pieces must be flying by the last frame, or the debris passes would go unchecked.
    if (path.debris > 0.0f) {
      EXPECT_NE(clean.back().rgba, lastDrawnDirectly.rgba) << "no debris piece drawn";
    } else if (path.renderScale == 1.0f) {
      lastDrawnDirectly = clean.back();
    }
    for (const fxhost::LeftoverName& leftover : fxhost::leftoverNames()) {
      SCOPED_TRACE(leftover.name);
      const std::vector<fxhost::Image> frames = render(path, {leftover.piece}, &errors);
      EXPECT_EQ(errors, "");
      EXPECT_EQ(differences(frames, clean), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(HostFramebuffers, HostLeftovers,
                         ::testing::Values(fxhost::HostDepthStencil::kNone, fxhost::HostDepthStencil::kAttached),
                         [](const ::testing::TestParamInfo<fxhost::HostDepthStencil>& framebuffer) {
                           return framebuffer.param == fxhost::HostDepthStencil::kNone ? "ColourOnly" : "DepthStencil";
                         });

}  // namespace
}  // namespace reliability
