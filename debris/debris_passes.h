// The debris passes of one frame, in the order the system runs them: the four simulation draws,
// the atlas capture, then (after the state index flips) the piece table, the tile lists and the
// rendering into the host's framebuffer, tile by tile.
#pragma once

#include "debris/debris_programs.h"
#include "debris/debris_targets.h"
#include "debris/material_presets.h"
#include "gl_kit/screen_quad.h"
#include "pass_core/frame_sizes.h"
#include "pass_core/host_target.h"

namespace debris {

using pass_core::HostTarget;

// What the passes read in one frame.
struct DebrisStep {
  const HostTarget* host = nullptr;  // bound again after every pass
  int materialRow = 0;  // of the material table
  float dt = 1.0f / 60.0f;
  float amount = 0.0f;   // Debris
  float collide = 1.0f;  // Collide, scales the material's collision strength
  float ground = 1.0f;   // Ground: above 0.5 the floor catches falling pieces
  float inertia = 1.0f;
  float seed = 1.0f;
  float time = 0.0f;     // the debris clock
  float aspect = 1.0f;   // of the effect image
  GLuint effectImage = 0;  // the main pass's picture, at the internal size
  pass_core::Size effectSize;
  GLuint maskField = 0;
  GLuint physicsField = 0;
  GLuint motionField = 0;  // 0 when there is none
};

// Writes every piece's next state into the targets after the current index.
void RunDebrisSimulation(const DebrisPrograms& programs, DebrisTargets& targets, const gl_kit::ScreenQuad& quad,
                         const DebrisStep& step);
// Captures the newborn pieces' cells into the atlas after the current index.
void RunDebrisAtlas(const DebrisPrograms& programs, DebrisTargets& targets, const gl_kit::ScreenQuad& quad,
                    const DebrisStep& step);
// From the current (flipped) state: the piece table, the tile lists, then the picture in the
// bound framebuffer with the host's viewport: the full rendering on tiles some piece can reach,
// the effect image alone on the others.
void RunDebrisPieceTable(const DebrisPrograms& programs, DebrisTargets& targets, const gl_kit::ScreenQuad& quad,
                         const DebrisStep& step);
void RunDebrisTiles(const DebrisPrograms& programs, DebrisTargets& targets, const gl_kit::ScreenQuad& quad,
                    const DebrisStep& step);
void RunDebrisRendering(const DebrisPrograms& programs, const DebrisTargets& targets, const gl_kit::ScreenQuad& quad,
                        const DebrisStep& step);

}  // namespace debris
