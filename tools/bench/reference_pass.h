// The baselines a plugin's frame is measured against, drawn by the host itself over the whole
// output framebuffer with one program:
//   - the copy pass: the input texture copied, which touches every output pixel once and reads the
//     input once, so it is what any effect costs at the least on this GL;
//   - the naive fire: one fragment program that does, per output pixel at full resolution, the
//     same work as Fire's pre-pass and main pass straight from the input's alpha (both flame
//     noises, the eight heat taps, the ember noise, the body burn, the flame shaping and both
//     spark layers), with no analysis passes. It is what the framework's reduced-size design has
//     to beat.
#pragma once

#include <string>

#include "gl_kit/gl.h"

namespace bench {

class ReferencePass {
 public:
  enum class Kind { Copy, NaiveFire };

  ReferencePass() = default;
  ~ReferencePass();
  ReferencePass(const ReferencePass&) = delete;
  ReferencePass& operator=(const ReferencePass&) = delete;

  // False with the compiler's or linker's log in `error`.
  bool create(Kind kind, std::string* error);

  // Draws the content (w × h in the bottom-left of a hw × hh texture) over the whole of the
  // framebuffer's viewport (0, 0, vw, vh) at `seconds`, and leaves every binding at its default
  // afterwards, so the plugin's next call starts from the state a host promises it.
  void draw(GLuint texture, int w, int h, int hw, int hh, GLuint framebuffer, int vw, int vh, float seconds) const;

 private:
  GLuint program_ = 0, vertexArray_ = 0;
  GLint maxUVLocation_ = -1, resolutionLocation_ = -1, timeLocation_ = -1;
};

// The naive fire's fragment text (for the compiler check in the tests).
std::string NaiveFireFragment();

}  // namespace bench
