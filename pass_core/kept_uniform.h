// One uniform of a pass's own program with the value last sent to it. A program keeps its
// uniforms between draws and frames, so a value that has not changed is not sent again: most of a
// pass's settings (sizes, the content's share of the input, the mask parameters) stay the same
// frame after frame, and every GL call counts on a steady frame.
#pragma once

#include "gl_kit/uniforms.h"

namespace pass_core {

class KeptUniform {
 public:
  void Send(GLint location, float value) { Send(location, value, 0.0f, 1); }
  void Send(GLint location, float x, float y) { Send(location, x, y, 2); }
  // For a program that was linked anew: its uniforms are back at their defaults.
  void Forget() { components_ = 0; }

 private:
  void Send(GLint location, float x, float y, int components) {
    // A NaN never equals itself, so it is always sent.
    if (components_ == components && location_ == location && x_ == x && y_ == y) return;
    if (components == 1)
      gl_kit::SetUniform(location, x);
    else
      gl_kit::SetUniform(location, x, y);
    components_ = components;
    location_ = location;
    x_ = x;
    y_ = y;
  }

  int components_ = 0;  // 0: nothing sent to this program yet
  GLint location_ = -1;
  float x_ = 0.0f, y_ = 0.0f;
};

}  // namespace pass_core
