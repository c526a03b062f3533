// The debris simulation on real GL: births from a moving body, flight under each material,
// the floor, the frame sides and the body as obstacles, and motion independent of the step.
#include <algorithm>

#include "tests/debris/debris_harness.h"

namespace {

using namespace debris_test;

class DebrisSimulation : public DebrisHarness {};

double mean(const std::vector<Piece>& pieces, float (Piece::*value)() const) {
  double sum = 0.0;
  for (const Piece& p : pieces) sum += (p.*value)();
  return pieces.empty() ? 0.0 : sum / static_cast<double>(pieces.size());
}

TEST_F(DebrisSimulation, AStillBodyBreaksNothing) {
  Body still;
  still.motion = 0.0f;  // no motion history anywhere
  setBody(still);
  for (int frame = 0; frame < 20; ++frame) step(kSolid);
  EXPECT_TRUE(living(pieces()).empty());
}

TEST_F(DebrisSimulation, AFastBodyShedsPiecesFromItsOutlineWithItsVelocity) {
  const struct {
    float vx;
  } directions[] = {{0.6f}, {-0.6f}};
  for (const auto& d : directions) {
    SCOPED_TRACE("body velocity x " + std::to_string(d.vx));
    setPieces({});
    Body body;
    body.vx = d.vx;  // 0.96 uv/s once scaled, far above the 0.15 threshold
    setBody(body);
    step(kSolid);
    const std::vector<Piece> born = living(pieces());
    ASSERT_GE(born.size(), 20u) << "Debris 1 gives each dead piece a 60 % chance, with 24 tries each";
    for (const Piece& p : born) {
      EXPECT_TRUE(p.newborn());
      const double r = std::hypot((p.x() - body.cx) * kAspect, p.y() - body.cy);
      EXPECT_NEAR(r, body.radius, 0.05) << "born on the outline";
    }
    // Carried along: 1.2 × 0.96 uv/s (times 0.7..1.3), against pops of at most about 0.4 uv/s.
    EXPECT_GT(mean(born, &Piece::vx) * d.vx, 0.5 * std::abs(d.vx));
  }
}

TEST_F(DebrisSimulation, SolidPiecesFallAndGasRises) {
  const struct {
    const char* name;
    float material;
    double sign;  // of the mean vertical velocity and displacement after 0.4 s
  } materials[] = {{"Solid", kSolid, -1.0}, {"Gas Fire", kGasFire, 1.0}};
  inputs.params[pass_core::FrameworkParam::Ground] = 0.0f;
  for (const auto& m : materials) {
    SCOPED_TRACE(m.name);
    setPieces({});
    Body body;
    body.vx = 0.6f;
    setBody(body);
    step(m.material);
    const std::vector<Piece> born = living(pieces());
    ASSERT_GE(born.size(), 10u);
    // Without the body nothing is born or hit any more: the pieces just fly.
    body.present = false;
    setBody(body);
    for (int frame = 0; frame < 24; ++frame) step(m.material);
    const std::vector<Piece> later = living(pieces());
    ASSERT_GE(later.size(), born.size() / 2);
    EXPECT_GT(mean(later, &Piece::vy) * m.sign, 0.1);
    EXPECT_GT((mean(later, &Piece::y) - mean(born, &Piece::y)) * m.sign, 0.02);
  }
}

TEST_F(DebrisSimulation, TheFloorCatchesFallingPiecesOnlyWithGround) {
  const struct {
    float ground;
    bool alive;
  } cases[] = {{1.0f, true}, {0.0f, false}};
  Body none;
  none.present = false;
  setBody(none);
  for (const auto& c : cases) {
    SCOPED_TRACE("Ground " + std::to_string(c.ground));
    inputs.params[pass_core::FrameworkParam::Ground] = c.ground;
    Piece p = Piece::At(0.5f, 0.1f, 0.0f, -1.0f);
    p.s[1][1] = 4.9f;  // gravity
    setPieces({p});
    for (int frame = 0; frame < 60; ++frame) step(kSolid);  // time for the bounces to die down
    const Piece after = pieces()[0];
    EXPECT_EQ(after.alive(), c.alive);
    if (c.alive) {
      EXPECT_NEAR(after.y(), 0.03f + 0.5f * p.size(), 1e-4f) << "resting on the floor";
      EXPECT_NEAR(after.vy(), 0.0f, 0.06f);
    } else {
      EXPECT_LT(after.y(), -0.2f) << "fell out of the picture";
    }
  }
}

TEST_F(DebrisSimulation, TheBodyAndTheSidesStopPiecesOnlyWhenTheyCollide) {
  // A piece flying right at a still body from just left of its outline, and one at the right
  // edge of the frame. Only a piece at the body's depth with collisions on bounces.
  const struct {
    const char* what;
    float collide;
    float z;
    bool bounces;
  } cases[] = {
      {"Collide 1", 1.0f, 0.0f, true},
      {"Collide 0", 0.0f, 0.0f, false},
      {"behind the body plane", 1.0f, 0.5f, false},
  };
  Body body;
  body.motion = 0.0f;
  setBody(body);
  const float start = body.cx - (body.radius + 0.02f) / kAspect;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    inputs.params[pass_core::FrameworkParam::Collide] = c.collide;
    setPieces({Piece::At(start, body.cy, 1.0f, 0.0f, c.z), Piece::At(0.97f, 0.8f, 1.0f, 0.0f, c.z)});
    for (int frame = 0; frame < 10; ++frame) step(kSolid);
    const std::vector<Piece> after = pieces();
    if (c.bounces) {
      EXPECT_LT(after[0].vx(), 0.0f) << "bounced off the body";
      EXPECT_LT(after[0].x(), body.cx - (body.radius - 0.02f) / kAspect) << "kept out of it";
      EXPECT_LT(after[1].vx(), 0.0f) << "bounced off the side";
      EXPECT_LE(after[1].x(), 1.0f);
    } else {
      EXPECT_GT(after[0].vx(), 0.9f) << "flew on";
      EXPECT_GT(after[0].x(), body.cx - (body.radius - 0.05f) / kAspect) << "deep inside the body";
      if (c.collide == 0.0f) {
        EXPECT_GT(after[1].x(), 1.0f) << "left through the side";
      }
    }
  }
}

TEST_F(DebrisSimulation, OneLongStepMovesAPieceAsFarAsFourShortOnes) {
  Body none;
  none.present = false;
  setBody(none);
  Piece p = Piece::At(0.3f, 0.6f, 0.5f, 0.8f);
  p.s[1][1] = 4.9f;
  const struct {
    int frames;
    float dt;
  } runs[] = {{1, 1.0f / 15.0f}, {4, 1.0f / 60.0f}};
  std::vector<Piece> results;
  for (const auto& run : runs) {
    setPieces({p});
    for (int frame = 0; frame < run.frames; ++frame) step(kSolid, run.dt);
    results.push_back(pieces()[0]);
  }
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(results[0].s[0][c], results[1].s[0][c], 2e-5f) << "s0 component " << c;
  EXPECT_LT(results[0].vy(), p.vy() - 0.2f) << "and gravity did act";
}

TEST_F(DebrisSimulation, PiecesSurviveAPauseAndAResize) {
  setPieces({Piece::At(0.5f, 0.9f, 0.0f, 0.0f)});
  // A smaller output, then debris switched off for a while and on again: the state is kept.
  pass_core::FrameContext smaller = frameFor(kSolid);
  smaller.internal = {kImageWidth / 2, kImageHeight / 2};
  bool recreated = false;
  ASSERT_TRUE(pass_core::EnsurePassTargets(system_, smaller, &recreated) && system_.Wanted(smaller));
  ASSERT_FALSE(ensureTargets(0.0f)) << "debris runs without a material";
  ASSERT_TRUE(ensureTargets(kGasFire));
  const Piece after = pieces()[0];
  EXPECT_FLOAT_EQ(after.y(), 0.9f);
  EXPECT_FLOAT_EQ(after.life(), 0.9f);
}

}  // namespace
