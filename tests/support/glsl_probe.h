// Evaluates GLSL on a real GL context so library functions can be tested by value: a small
// fragment program is drawn into an RGBA32F target and the floats are read back.
//
//   probe::GlslProbe probe = probe::GlslProbe::Library();
//   auto v = probe.eval({"safePM( vec4( 2.0, 0.5, 0.0, 1.0 ) )", "hash21( vec2( 0.0 ) )"});
//
// A compile, link or GL failure is reported as a gtest failure (with the info log) and the
// values come back as NaN, so a test never reads garbage.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace probe {

using Vec4 = std::array<float, 4>;

// Float RGBA texels, rows from the bottom, for binding to a sampler.
struct Texture {
  int width = 1;
  int height = 1;
  std::vector<float> rgba;  // width * height * 4
  bool linear = false;      // nearest filtering by default, so values come back exactly

  static Texture Solid(Vec4 value, int width = 1, int height = 1);
  // Texel (x, y) = f(x, y).
  template <typename F>
  static Texture Make(int width, int height, F f) {
    Texture t;
    t.width = width;
    t.height = height;
    t.rgba.reserve(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (float c : f(x, y)) t.rgba.push_back(c);
    return t;
  }
};

class GlslProbe {
 public:
  // `head` is the whole program text before the probe's main, kit header included: everything
  // the expressions may call.
  explicit GlslProbe(std::string head);

  // Kit header and parameters + safe math.
  static GlslProbe SafeMath();
  // Kit header and parameters + switch block (all switches 0) + safe math + the rewritten
  // prelude followed by `extra` (helper functions a test needs, rewritten like effect text).
  static GlslProbe Library(const std::string& extra = "");

  // One value per expression (see ExpressionMain in program_text.h).
  std::vector<Vec4> eval(const std::vector<std::string>& expressions);

  // Draws a complete program (kit header included) over a width x height target with the kit's
  // vertex stage, so i_uv runs over the texel centres times maxUV. Rows from the bottom.
  std::vector<Vec4> render(const std::string& program, int width, int height);

  // Uniforms are applied to every later draw; a uniform the program does not use is skipped.
  // Until set, maxUV is (1, 1) and resolution is the size of the target drawn into.
  void setFloat(const std::string& name, float v);
  void setVec2(const std::string& name, float x, float y);
  void setVec4(const std::string& name, Vec4 v);
  void setInt(const std::string& name, int v);
  // Binds `texture` on `unit` and points the sampler uniform `sampler` at it.
  void setTexture(const std::string& sampler, int unit, const Texture& texture);

  const std::string& head() const { return head_; }

 private:
  struct Uniform {
    enum Kind { kFloat, kVec2, kVec4, kInt } kind;
    Vec4 value;
    int integer;
  };
  struct Binding {
    int unit;
    Texture texture;
  };

  std::string head_;
  std::map<std::string, Uniform> uniforms_;
  std::map<std::string, Binding> textures_;
};

// True when a GL context exists (created on first use, shared by every probe in the process).
bool HaveGL(std::string* error);

}  // namespace probe
