// GL state that real hosts leave set when they call a plugin, beyond the default-state contract: a
// scissor rectangle from the host's own UI, a stencil test from its compositor, sampler objects on
// the texture units, and the like. On request the host sets the chosen pieces just before each
// process call, checks after it that each is still exactly as it set it, and takes them back
// before its own work, so `ruvofx render --host-state scissor` reproduces a user's report and the
// tests can compare a plugin's frames with those of a clean host.
#pragma once

#include <string>
#include <vector>

#include "gl_kit/gl.h"

namespace fxhost {

enum class Leftover {
  kScissor,            // the scissor test on, around a small rectangle inside the viewport
  kStencil,            // the stencil test on, with a function that fails against a cleared buffer
  kRasterizerDiscard,  // rasterizer discard on
  kSamplers,           // a sampler object (nearest, repeat) bound on texture units 0 to 31
  kSrgbWrites,         // sRGB framebuffer writes on
  kLogicOp,            // the colour logic op on, writing the colour inverted
  kProgramPointSize,   // point sizes taken from the vertex program
  kProvokingVertex,    // flat values from the first vertex of each primitive instead of the last
  kPixelPack,          // a read-back layout: alignment, row length, skipped rows and pixels, swapped bytes
  kClampReadColour,    // read-backs clamped to 0..1
  kDrawBuffer1,        // draw buffer 1: blending on, keeping the destination, and its colour writes off
};

struct LeftoverName {
  Leftover piece;
  const char* name;  // as the command line takes it
  const char* description;
};

// Every piece, in the order help texts list them.
const std::vector<LeftoverName>& leftoverNames();
const char* leftoverName(Leftover piece);

// A comma-separated list of names, or "all", into pieces; false with the unknown name and the
// known ones in `error`.
bool parseLeftovers(const std::string& list, std::vector<Leftover>* out, std::string* error);

// Whether one of `pieces` acts only when the host's framebuffer has a depth-stencil buffer.
bool needsDepthStencil(const std::vector<Leftover>& pieces);

class HostLeftovers {
 public:
  HostLeftovers() = default;
  ~HostLeftovers();
  HostLeftovers(const HostLeftovers&) = delete;
  HostLeftovers& operator=(const HostLeftovers&) = delete;

  // The pieces to leave from now on; none at first. A GL context must be current when a piece
  // that needs an object of its own (the sampler) is chosen.
  void choose(const std::vector<Leftover>& pieces);
  const std::vector<Leftover>& chosen() const { return chosen_; }

  // Sets the chosen pieces, the scissor rectangle inside a viewport of the given size.
  void set(int viewportWidth, int viewportHeight);
  // One line per chosen piece that is no longer as set; empty when all are. Changes no state.
  std::string check() const;
  // Puts the chosen pieces back to GL's defaults.
  void takeBack();

 private:
  std::vector<Leftover> chosen_;
  GLuint sampler_ = 0;
  GLint scissor_[4] = {0, 0, 0, 0};
};

}  // namespace fxhost
