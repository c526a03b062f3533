// The atlas and rendering passes on real GL: the frame without pieces is the effect image, a
// newborn piece's cell is a snapshot of where it broke off, and pieces go in front of or behind
// the body by their depth.
#include <algorithm>
#include <cmath>

#include "tests/debris/debris_harness.h"

namespace {

using namespace debris_test;

class DebrisRendering : public DebrisHarness {
 protected:
  // Puts the plain reach (row 6.x of the piece table) in place of the drawn one (row 0.z).
  void usePlainReach() {
    const debris::DebrisTargets& targets = system_.Pieces();
    std::vector<float> table(debris::kPieceCount * debris::kPieceTableRows * 4);
    readFloats(targets.pieceTable, table.data());
    for (int i = 0; i < debris::kPieceCount; ++i) {
      float& drawn = table[static_cast<size_t>(i) * 4 + 2];
      const float plain = table[(6 * static_cast<size_t>(debris::kPieceCount) + i) * 4];
      if (drawn >= 0.0f) drawn = plain;
    }
    glBindBuffer(GL_UNIFORM_BUFFER, targets.pieceTableBuffer.GetBuffer());
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(table.size() * sizeof(float)), table.data(), GL_DYNAMIC_COPY);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
  }

  // The rendering step for material row `row` into the host's current viewport, set up as the
  // frame sets it up.
  debris::DebrisStep renderingStep(int row) {
    hostTarget_.Capture();
    debris::DebrisStep s;
    s.materialRow = row;
    s.time = system_.Time();
    s.aspect = kAspect;
    s.effectImage = effectImage_.GetTexture();
    s.effectSize = {effectImage_.GetWidth(), effectImage_.GetHeight()};
    s.host = &hostTarget_;
    return s;
  }
  // A body moving up and to the right for twelve frames from an empty sky: pieces of every age
  // in flight. Returns how many are alive.
  size_t flyPieces(float material) {
    setPieces({});
    Body body;
    body.vx = 0.6f;
    body.vy = 0.3f;
    setBody(body);
    for (int frame = 0; frame < 12; ++frame) step(material);
    return living(pieces()).size();
  }

  // The tile lists and the rendering of the current pieces into the host viewport (x, y, width,
  // height); the whole image is the viewport again afterwards.
  void renderInto(const debris::DebrisPrograms& programs, int row, int x, int y, int width, int height) {
    glViewport(x, y, width, height);
    const debris::DebrisStep s = renderingStep(row);
    debris::RunDebrisTiles(programs, system_.Pieces(), quad_, s);
    debris::RunDebrisRendering(programs, system_.Pieces(), quad_, s);
    glViewport(0, 0, kImageWidth, kImageHeight);
  }

  // The current atlas, RGBA8 rows from the bottom.
  std::vector<unsigned char> atlas() const {
    return readBytes(system_.Pieces().atlas[system_.Pieces().index]);
  }
  void fillAtlasCell(int piece, std::array<unsigned char, 4> colour) {
    std::vector<unsigned char> cell(32 * 32 * 4);
    for (size_t k = 0; k < cell.size(); ++k) cell[k] = colour[k % 4];
    glBindTexture(GL_TEXTURE_2D, system_.Pieces().atlas[system_.Pieces().index].GetTexture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, (piece % 12) * 32, (piece / 12) * 32, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE,
                    cell.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  pass_core::HostTarget hostTarget_;  // what the host had bound, as the pipeline captures it
};

TEST_F(DebrisRendering, WithoutPiecesTheFrameIsTheEffectImage) {
  // Half-transparent premultiplied colours that vary across the picture, so any resampling,
  // shift or blend shows.
  setEffectImage([](float u, float v) {
    const auto a = static_cast<unsigned char>(64 + 191 * u);
    return std::array<unsigned char, 4>{static_cast<unsigned char>(a * v), static_cast<unsigned char>(a * (1 - v)),
                                        static_cast<unsigned char>(a / 2), a};
  });
  Body still;
  still.motion = 0.0f;
  setBody(still);
  for (int frame = 0; frame < 5; ++frame) step(kSolid);
  ASSERT_TRUE(living(pieces()).empty());
  EXPECT_TRUE(output() == effect_) << "the output differs from the effect image";
}

TEST_F(DebrisRendering, ANewbornCellHoldsTheEffectImageAroundItsBirthPoint) {
  // Colour encodes position: red across, green up.
  setEffectImage([](float u, float v) {
    return std::array<unsigned char, 4>{static_cast<unsigned char>(255 * u), static_cast<unsigned char>(255 * v), 128,
                                        255};
  });
  Body body;
  body.vx = 0.6f;
  setBody(body);
  step(kSolid);
  const std::vector<Piece> all = pieces();
  const std::vector<unsigned char> cells = atlas();
  int checked = 0;
  for (int i = 0; i < debris::kPieceCount; ++i) {
    if (!all[i].newborn()) continue;
    const Piece& p = all[i];
    // Texel (1, 1) of the cell sits at loc = -(1 - 3/32) of the half-size square; the centre
    // texel (16, 16) at +1/32.
    const struct {
      int tx, ty;
      float loc;
    } probes[] = {{16, 16, 1.0f / 32.0f}, {1, 1, -29.0f / 32.0f}};
    for (const auto& probe : probes) {
      const std::array<int, 4> t = texel(cells, debris::kAtlasWidth, (i % 12) * 32 + probe.tx, (i / 12) * 32 + probe.ty);
      const float u = p.x() + probe.loc * p.size() / kAspect, v = p.y() + probe.loc * p.size();
      EXPECT_NEAR(t[0], 255.0f * std::clamp(u, 0.5f / kImageWidth, 1.0f - 0.5f / kImageWidth), 2.5f) << "piece " << i;
      EXPECT_NEAR(t[1], 255.0f * std::clamp(v, 0.5f / kImageHeight, 1.0f - 0.5f / kImageHeight), 2.5f) << "piece " << i;
      EXPECT_EQ(t[3], 255);
    }
    ++checked;
  }
  EXPECT_GE(checked, 10);

  // A cell keeps its picture while its piece lives on.
  step(kSolid);
  const std::vector<unsigned char> later = atlas();
  const Piece& first = *std::find_if(all.begin(), all.end(), [](const Piece& p) { return p.newborn(); });
  const int i = static_cast<int>(&first - all.data());
  EXPECT_EQ(texel(later, debris::kAtlasWidth, (i % 12) * 32 + 16, (i / 12) * 32 + 16),
            texel(cells, debris::kAtlasWidth, (i % 12) * 32 + 16, (i / 12) * 32 + 16));
}

TEST_F(DebrisRendering, APieceFlyingAtTheCameraIsDrawnOverTheBody) {
  // An opaque red effect everywhere; one green solid piece in the middle, standing still.
  const std::array<int, 4> red = {255, 0, 0, 255};
  setEffectImage([](float, float) { return std::array<unsigned char, 4>{255, 0, 0, 255}; });
  Body none;
  none.present = false;
  setBody(none);
  const struct {
    float z;
    bool visible;
  } cases[] = {{-0.5f, true}, {0.0f, false}, {0.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("z " + std::to_string(c.z));
    setPieces({Piece::At(0.5f, 0.5f, 0.0f, 0.0f, c.z, 0.06f)});
    fillAtlasCell(0, {0, 255, 0, 255});
    step(kSolid);
    const std::vector<unsigned char> image = output();
    const std::array<int, 4> centre = texel(image, kImageWidth, kImageWidth / 2, kImageHeight / 2);
    if (c.visible) {
      EXPECT_GT(centre[1], 100) << "green piece over the body";
      EXPECT_LT(centre[0], 100);
    } else {
      EXPECT_EQ(centre, red) << "hidden under the opaque effect";
    }
    EXPECT_EQ(texel(image, kImageWidth, 5, kImageHeight - 5), red) << "far from the piece";
  }
}

TEST_F(DebrisRendering, APieceBehindTheBodyShowsWhereTheEffectIsClear) {
  // Transparent effect: a piece behind the body plane is all there is to see.
  setEffectImage([](float, float) { return std::array<unsigned char, 4>{0, 0, 0, 0}; });
  Body none;
  none.present = false;
  setBody(none);
  setPieces({Piece::At(0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.06f)});
  fillAtlasCell(0, {0, 255, 0, 255});
  step(kSolid);
  const std::array<int, 4> centre = texel(output(), kImageWidth, kImageWidth / 2, kImageHeight / 2);
  EXPECT_GT(centre[1], 100);
  EXPECT_GT(centre[3], 200);
}

}  // namespace

namespace {

using namespace debris_test;

// The tile lists and the reach bounded by each shape's coverage only skip work: rendering with
// every piece listed on every tile and the plain reach (the loop over all 96 pieces at every
// pixel) gives the same bytes, for every material's shape, with young pieces and again once they
// have aged into their grown, blurred, fading end of life.
TEST_F(DebrisRendering, TileListsLeaveThePictureAsTheFullLoopDrawsIt) {
  debris::DebrisPrograms programs;
  ASSERT_TRUE(programs.Compile());
  // Opaque over the body and a band around it (where pieces are born), clear elsewhere, so
  // pieces behind the body plane show once they leave it.
  setEffectImage([](float u, float v) {
    const bool body = std::hypot((u - 0.5f) * kAspect, v - 0.5f) < 0.26f;
    return body ? std::array<unsigned char, 4>{static_cast<unsigned char>(255 * u), static_cast<unsigned char>(255 * v),
                                               90, 255}
                : std::array<unsigned char, 4>{0, 0, 0, 0};
  });
  const float allPieces = 16777215.0f;  // 24 bits set
  const std::vector<float> everyPiece(debris::kMaxTileColumns * debris::kMaxTileRows * 4, allPieces);
  for (int row = 0; row < debris::kMaterialCount; ++row) {
    const float material = static_cast<float>(row + 2);
    ASSERT_GE(flyPieces(material), 10u);

    for (const char* age : {"young", "aged"}) {
      SCOPED_TRACE("material row " + std::to_string(row) + ", " + age + " pieces");
      if (age[0] == 'a') {
        Body still;
        still.motion = 0.0f;  // no new pieces, so the old ones are the ones drawn
        setBody(still);
        for (int frame = 0; frame < 3; ++frame) step(material, 0.15f);
        if (living(pieces()).empty()) continue;  // a short-lived material has nothing left to draw
      }
      const debris::DebrisStep s = renderingStep(row);
      debris::RunDebrisRendering(programs, system_.Pieces(), quad_, s);
      const std::vector<unsigned char> tiled = output();
      upload(system_.Pieces().tiles, everyPiece);
      usePlainReach();
      debris::RunDebrisRendering(programs, system_.Pieces(), quad_, s);
      ASSERT_EQ(fxhost::takeGLErrors(), "");
      const std::vector<unsigned char> full = output();
      EXPECT_NE(full, effect_) << "the pieces show";
      size_t differing = 0;
      for (size_t k = 0; k < full.size(); ++k) differing += full[k] != tiled[k];
      EXPECT_EQ(differing, 0u);
    }
  }
  programs.Release();
}

TEST_F(DebrisRendering, WhereNoPieceReachesTheEffectImageIsScaledToTheView) {
  // No piece anywhere; an effect image rising along x by 1.5 per texel. A view of the effect
  // image's size gets it texel for texel, a view half as large gets it scaled down (texel
  // 2 x + 0.5 under pixel x, between two texels), not its corner.
  setEffectImage([](float u, float) {
    return std::array<unsigned char, 4>{static_cast<unsigned char>(std::lround((u * kImageWidth - 0.5f) * 1.5f)), 0,
                                        0, 255};
  });
  setPieces({});
  debris::DebrisPrograms programs;
  ASSERT_TRUE(programs.Compile());
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("view 1/" + std::to_string(scale));
    renderInto(programs, static_cast<int>(kSolid) - 2, 0, 0, kImageWidth / scale, kImageHeight / scale);
    ASSERT_EQ(fxhost::takeGLErrors(), "");
    const std::vector<unsigned char> image = output();
    int wrong = 0;
    for (int x = 0; x < kImageWidth / scale; ++x) {
      const float expected = (scale == 1 ? x : 2 * x + 0.5f) * 1.5f;
      const int red = texel(image, kImageWidth, x, kImageHeight / scale / 2)[0];
      if (std::fabs(red - expected) > 1.0f && wrong++ == 0)
        ADD_FAILURE() << "pixel " << x << ": " << red << " instead of " << expected;
    }
    EXPECT_EQ(wrong, 0);
  }
  programs.Release();
}

// Each tile is drawn as a square of its side, moved inside the view where it sticks out: the
// picture must still fill the host's viewport exactly, wherever it lies, however the tiles cut
// it, and when it is smaller than one tile.
TEST_F(DebrisRendering, ThePictureFillsTheViewportAndNothingBeyond) {
  debris::DebrisPrograms programs;
  ASSERT_TRUE(programs.Compile());
  ASSERT_GE(flyPieces(kGasFire), 10u);

  const std::array<int, 4> marker = {1, 2, 3, 4};  // what the rendering never writes
  const struct {
    int x, y, width, height;
  } views[] = {{0, 0, kImageWidth, kImageHeight}, {7, 5, 37, 29}, {3, 60, 150, 29}, {100, 2, 5, 3}};
  for (const auto& view : views) {
    SCOPED_TRACE("viewport " + std::to_string(view.x) + "," + std::to_string(view.y) + " " +
                 std::to_string(view.width) + "x" + std::to_string(view.height));
    glClearColor(marker[0] / 255.0f, marker[1] / 255.0f, marker[2] / 255.0f, marker[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    renderInto(programs, static_cast<int>(kGasFire) - 2, view.x, view.y, view.width, view.height);
    ASSERT_EQ(fxhost::takeGLErrors(), "");
    const std::vector<unsigned char> image = output();
    size_t unwritten = 0, beyond = 0;
    for (int y = 0; y < kImageHeight; ++y)
      for (int x = 0; x < kImageWidth; ++x) {
        const bool inside = x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height;
        const bool written = texel(image, kImageWidth, x, y) != marker;
        unwritten += inside && !written;
        beyond += !inside && written;
      }
    EXPECT_EQ(unwritten, 0u);
    EXPECT_EQ(beyond, 0u);
  }
  programs.Release();
}

}  // namespace
