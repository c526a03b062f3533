// The baseline a plugin's frame is measured against: the host itself drawing the input texture
// into the output framebuffer with the simplest textured program. It touches every output pixel
// once and reads the input once, so it is what any effect costs at the least on this GL.
#pragma once

#include <string>

#include "kit/gl/gl.h"

namespace bench {

class CopyPass {
 public:
  CopyPass() = default;
  ~CopyPass();
  CopyPass(const CopyPass&) = delete;
  CopyPass& operator=(const CopyPass&) = delete;

  // False with the compiler's or linker's log in `error`.
  bool create(std::string* error);

  // Draws the content (w × h in the bottom-left of a hw × hh texture) over the whole of the
  // framebuffer's viewport (0, 0, vw, vh), and leaves every binding at its default afterwards, so
  // the plugin's next call starts from the state a host promises it.
  void draw(GLuint texture, int w, int h, int hw, int hh, GLuint framebuffer, int vw, int vh) const;

 private:
  GLuint program_ = 0, vertexArray_ = 0;
  GLint scaleLocation_ = -1;
};

}  // namespace bench
