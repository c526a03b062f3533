/*
 * Puts the GL state of an untidy host in front of a plugin and reports which of it the plugin
 * failed to leave in place. parseLeftovers turns a comma-separated list into pieces and choose()
 * stores them. For a frame, set() applies them, check() compares them after the plugin has run,
 * and takeBack() returns to GL's defaults. These three switch over the same chosen pieces, so a
 * new piece needs a case in each and a row in the name table. All but the table and parsing need a
 * current context.
 */
#include "tools/fxhost/host_leftovers.h"

#include <algorithm>

namespace fxhost {
namespace {

// Every unit the plugin may sample through: its allocator hands out units 0 to 31.
constexpr int kSamplerUnits = 32;
constexpr GLint kStencilRef = 1;  // the host's buffer is cleared to 0, so "equal to 1" fails everywhere
constexpr GLint kStencilMask = 0xFF;
// A host that read back part of a wide frame of its own, bytes swapped for a big-endian consumer.
constexpr GLint kPackAlignment = 1, kPackRowLength = 1920, kPackSkipRows = 8, kPackSkipPixels = 16;

// A query that fails leaves the 0 in place instead of an undefined value.
GLint integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// The same for state kept per index, here per draw buffer.
GLint integerAt(GLenum name, GLuint index) {
  GLint value = 0;
  glGetIntegeri_v(name, index, &value);
  return value;
}

// Gathers the report, one line for each broken state. Newlines go between lines and not after the
// last, so an empty text means that nothing was broken.
class Lines {
 public:
  void add(bool broken, const char* line) {
    if (!broken) return;
    if (!text_.empty()) text_ += '\n';
    text_ += line;
  }
  // Moves the text out, so it is meant to be called once, at the end.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// GL_SAMPLER_BINDING answers only for the active texture unit, so the loop has to switch units.
// The unit that was active is put back at the end, which keeps the check from changing the state
// it inspects. After the first mismatch the remaining units are no longer queried.
bool samplerOnEveryUnit(GLuint sampler) {
  const GLint active = integer(GL_ACTIVE_TEXTURE);
  bool everywhere = true;
  for (GLuint unit = 0; unit < kSamplerUnits; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    everywhere = everywhere && integer(GL_SAMPLER_BINDING) == static_cast<GLint>(sampler);
  }
  glActiveTexture(static_cast<GLenum>(active));
  return everywhere;
}

// The mask starts as all true, the opposite of what set() leaves, so a failed query counts as a
// change. Colour and alpha factors are both compared because glBlendFunci sets both.
bool drawBuffer1AsSet() {
  GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  glGetBooleani_v(GL_COLOR_WRITEMASK, 1, mask);
  return glIsEnabledi(GL_BLEND, 1) && integerAt(GL_BLEND_SRC_RGB, 1) == static_cast<GLint>(GL_ZERO) &&
         integerAt(GL_BLEND_DST_RGB, 1) == static_cast<GLint>(GL_ONE) &&
         integerAt(GL_BLEND_SRC_ALPHA, 1) == static_cast<GLint>(GL_ZERO) &&
         integerAt(GL_BLEND_DST_ALPHA, 1) == static_cast<GLint>(GL_ONE) && !mask[0] && !mask[1] && !mask[2] &&
         !mask[3];
}

}  // namespace

// The one table behind parsing, names and error messages. It is built on the first call and lives
// until the program ends, so the references and name pointers handed out stay valid. Its order is
// the order in which "all" adds the pieces.
const std::vector<LeftoverName>& leftoverNames() {
  static const std::vector<LeftoverName> names = {
      {Leftover::kScissor, "scissor", "the scissor test on, around a small rectangle"},
      {Leftover::kStencil, "stencil", "the stencil test on, failing everywhere (adds a depth-stencil buffer)"},
      {Leftover::kRasterizerDiscard, "discard", "rasterizer discard on"},
      {Leftover::kSamplers, "sampler", "a sampler object (nearest, repeat) bound on texture units 0-31"},
      {Leftover::kSrgbWrites, "srgb", "sRGB framebuffer writes on"},
      {Leftover::kLogicOp, "logic-op", "the colour logic op on, writing colours inverted"},
      {Leftover::kProgramPointSize, "point-size", "point sizes from the vertex program"},
      {Leftover::kProvokingVertex, "provoking-vertex", "flat values from the first vertex, not the last"},
      {Leftover::kPixelPack, "pixel-pack", "a read-back layout (alignment, row length, skips, swapped bytes)"},
      {Leftover::kClampReadColour, "clamp-read", "read-backs clamped to 0..1"},
      {Leftover::kDrawBuffer1, "draw-buffer-1", "draw buffer 1 blending onto itself with colour writes off"},
  };
  return names;
}

// Gives "?" for a piece that has no row in the table.
const char* leftoverName(Leftover piece) {
  for (const LeftoverName& n : leftoverNames())
    if (n.piece == piece) return n.name;
  return "?";
}

// Fills `out` only when the whole list is valid; on an error it keeps its old contents. Words must
// match exactly, without spaces around the commas.
bool parseLeftovers(const std::string& list, std::vector<Leftover>* out, std::string* error) {
  std::vector<Leftover> pieces;
  size_t start = 0;
  // The <= lets an empty last word through to be refused: "srgb," has size 5, and after the comma
  // start is 5, so the empty word is looked up and not found. An empty list fails in the same way.
  // After a real last word start is size + 1 and the loop ends.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string word = list.substr(start, end - start);
    start = end + 1;
    const auto& names = leftoverNames();
    // Keeps each piece once, at its first place: "srgb,all" gives srgb first and then the others
    // in table order. A repeated piece would be reported twice by check().
    auto add = [&pieces](Leftover piece) {
      if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
    };
    if (word == "all") {
      for (const LeftoverName& n : names) add(n.piece);
      continue;
    }
    auto found = std::find_if(names.begin(), names.end(), [&](const LeftoverName& n) { return word == n.name; });
    if (found == names.end()) {
      std::string known;
      for (const LeftoverName& n : names) known += std::string(known.empty() ? "" : ", ") + n.name;
      *error = "unknown host state \"" + word + "\" (known: " + known + ", or all)";
      return false;
    }
    add(found->piece);
  }
  *out = std::move(pieces);
  return true;
}

// Lets the caller give the framebuffer a stencil buffer when one is needed. Without it GL passes
// the stencil test everywhere, and the leftover would have no effect on drawing.
bool needsDepthStencil(const std::vector<Leftover>& pieces) {
  return std::find(pieces.begin(), pieces.end(), Leftover::kStencil) != pieces.end();
}

// The context that made the sampler has to be current here as well.
HostLeftovers::~HostLeftovers() {
  if (sampler_) glDeleteSamplers(1, &sampler_);
}

// Replaces the earlier choice. The sampler is made the first time it is asked for and kept through
// later calls, even ones that leave it out, so repeated calls do not create more. A bound sampler
// object overrides the texture's own filter and wrap settings, so it affects a plugin that relies
// on those.
void HostLeftovers::choose(const std::vector<Leftover>& pieces) {
  chosen_ = pieces;
  if (sampler_ || std::find(pieces.begin(), pieces.end(), Leftover::kSamplers) == pieces.end()) return;
  glGenSamplers(1, &sampler_);
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Call it before the plugin's frame, once choose() has made the sampler. The viewport size matters
// only to the scissor rectangle.
void HostLeftovers::set(int viewportWidth, int viewportHeight) {
  for (Leftover piece : chosen_) {
    switch (piece) {
      case Leftover::kScissor:
        // A 1920x1080 viewport gives a 240x135 box at (480, 270). The lower limit of 1 keeps the
        // box from being empty when a side is under 8 pixels. The numbers are kept for check() to
        // compare.
        scissor_[0] = viewportWidth / 4;
        scissor_[1] = viewportHeight / 4;
        scissor_[2] = std::max(1, viewportWidth / 8);
        scissor_[3] = std::max(1, viewportHeight / 8);
        glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
        glEnable(GL_SCISSOR_TEST);
        break;
      case Leftover::kStencil:
        glStencilFunc(GL_EQUAL, kStencilRef, kStencilMask);
        glEnable(GL_STENCIL_TEST);
        break;
      // This drops glClear as well as primitives, so a plugin's clears have no effect either while
      // it is on.
      case Leftover::kRasterizerDiscard: glEnable(GL_RASTERIZER_DISCARD); break;
      case Leftover::kSamplers:
        for (GLuint unit = 0; unit < kSamplerUnits; ++unit) glBindSampler(unit, sampler_);
        break;
      case Leftover::kSrgbWrites: glEnable(GL_FRAMEBUFFER_SRGB); break;
      case Leftover::kLogicOp:
        // Writes the bitwise inverse, so a byte of 0x00 lands as 0xFF. GL also turns blending off
        // while the logic op is on.
        glLogicOp(GL_COPY_INVERTED);
        glEnable(GL_COLOR_LOGIC_OP);
        break;
      case Leftover::kProgramPointSize: glEnable(GL_PROGRAM_POINT_SIZE); break;
      case Leftover::kProvokingVertex: glProvokingVertex(GL_FIRST_VERTEX_CONVENTION); break;
      case Leftover::kPixelPack:
        // These settings affect only reads out of GL. An RGBA8 read would step 1920 * 4 = 7680
        // bytes per row and start 8 * 7680 + 16 * 4 = 61504 bytes into the buffer, so code that
        // reads pixels under this layout must set its own first.
        glPixelStorei(GL_PACK_ALIGNMENT, kPackAlignment);
        glPixelStorei(GL_PACK_ROW_LENGTH, kPackRowLength);
        glPixelStorei(GL_PACK_SKIP_ROWS, kPackSkipRows);
        glPixelStorei(GL_PACK_SKIP_PIXELS, kPackSkipPixels);
        glPixelStorei(GL_PACK_SWAP_BYTES, GL_TRUE);
        break;
      case Leftover::kClampReadColour: glClampColor(GL_CLAMP_READ_COLOR, GL_TRUE); break;
      case Leftover::kDrawBuffer1:
        // Zero times the source plus one times the destination leaves the buffer as it was. The
        // calls without an index change all draw buffers at once, so a plugin that restores
        // blending only through those is noticed here.
        glEnablei(GL_BLEND, 1);
        glBlendFunci(1, GL_ZERO, GL_ONE);
        glColorMaski(1, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        break;
    }
  }
}

// Call it after the plugin's frame and before takeBack(), which would itself undo the state
// compared here. It returns an empty string when all chosen pieces are still as set() left them.
std::string HostLeftovers::check() const {
  Lines lines;
  for (Leftover piece : chosen_) {
    switch (piece) {
      case Leftover::kScissor: {
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        // The switch and the rectangle are separate lines, so a plugin that changed both gets both
        // reported.
        lines.add(!glIsEnabled(GL_SCISSOR_TEST), "scissor test off, the host had it on");
        lines.add(!std::equal(box, box + 4, scissor_), "scissor rectangle moved from the host's");
        break;
      }
      case Leftover::kStencil:
        lines.add(!glIsEnabled(GL_STENCIL_TEST), "stencil test off, the host had it on");
        // The reference value reads back clamped to the bound framebuffer's stencil bits, so it is not compared.
        lines.add(integer(GL_STENCIL_FUNC) != static_cast<GLint>(GL_EQUAL) ||
                      integer(GL_STENCIL_VALUE_MASK) != kStencilMask,
                  "stencil function changed from the host's");
        break;
      case Leftover::kRasterizerDiscard:
        lines.add(!glIsEnabled(GL_RASTERIZER_DISCARD), "rasterizer discard off, the host had it on");
        break;
      case Leftover::kSamplers:
        lines.add(!samplerOnEveryUnit(sampler_), "the host's sampler object is no longer bound on units 0-31");
        break;
      case Leftover::kSrgbWrites:
        lines.add(!glIsEnabled(GL_FRAMEBUFFER_SRGB), "sRGB framebuffer writes off, the host had them on");
        break;
      case Leftover::kLogicOp:
        // The mode is compared even while the switch is on, since a plugin may restore one and
        // forget the other.
        lines.add(!glIsEnabled(GL_COLOR_LOGIC_OP) || integer(GL_LOGIC_OP_MODE) != static_cast<GLint>(GL_COPY_INVERTED),
                  "colour logic op changed from the host's");
        break;
      case Leftover::kProgramPointSize:
        lines.add(!glIsEnabled(GL_PROGRAM_POINT_SIZE), "program point size off, the host had it on");
        break;
      case Leftover::kProvokingVertex:
        lines.add(integer(GL_PROVOKING_VERTEX) != static_cast<GLint>(GL_FIRST_VERTEX_CONVENTION),
                  "provoking vertex changed from the host's");
        break;
      case Leftover::kPixelPack:
        lines.add(integer(GL_PACK_ALIGNMENT) != kPackAlignment || integer(GL_PACK_ROW_LENGTH) != kPackRowLength ||
                      integer(GL_PACK_SKIP_ROWS) != kPackSkipRows || integer(GL_PACK_SKIP_PIXELS) != kPackSkipPixels ||
                      integer(GL_PACK_SWAP_BYTES) != GL_TRUE,
                  "pixel pack layout changed from the host's");
        break;
      case Leftover::kClampReadColour:
        lines.add(integer(GL_CLAMP_READ_COLOR) != GL_TRUE, "read clamping changed from the host's");
        break;
      case Leftover::kDrawBuffer1:
        lines.add(!drawBuffer1AsSet(), "blending or colour writes of draw buffer 1 changed from the host's");
        break;
    }
  }
  return lines.take();
}

// Goes back to GL's initial values, not to ones saved by set(), so it suits a host that otherwise
// keeps the defaults for these pieces. It does not look at what the plugin left. The choice is
// kept, so set() can apply it again for the next frame.
void HostLeftovers::takeBack() {
  for (Leftover piece : chosen_) {
    switch (piece) {
      // The rectangle itself stays, as it has no effect while the test is off.
      case Leftover::kScissor: glDisable(GL_SCISSOR_TEST); break;
      case Leftover::kStencil:
        glDisable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 0, ~0u);
        break;
      case Leftover::kRasterizerDiscard: glDisable(GL_RASTERIZER_DISCARD); break;
      case Leftover::kSamplers:
        // With sampler 0 bound, each unit goes back to the settings of its texture.
        for (GLuint unit = 0; unit < kSamplerUnits; ++unit) glBindSampler(unit, 0);
        break;
      case Leftover::kSrgbWrites: glDisable(GL_FRAMEBUFFER_SRGB); break;
      case Leftover::kLogicOp:
        glDisable(GL_COLOR_LOGIC_OP);
        glLogicOp(GL_COPY);
        break;
      case Leftover::kProgramPointSize: glDisable(GL_PROGRAM_POINT_SIZE); break;
      case Leftover::kProvokingVertex: glProvokingVertex(GL_LAST_VERTEX_CONVENTION); break;
      case Leftover::kPixelPack:
        // GL's default layout: tightly placed pixels, with rows starting at multiples of 4 bytes.
        // The host's own read-backs need this done first.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
        break;
      // The default, which clamps reads only from fixed-point buffers and leaves floating-point
      // values above 1 intact.
      case Leftover::kClampReadColour: glClampColor(GL_CLAMP_READ_COLOR, GL_FIXED_ONLY); break;
      case Leftover::kDrawBuffer1:
        glDisablei(GL_BLEND, 1);
        // One times the source plus zero times the destination is a plain overwrite, GL's initial
        // blend function.
        glBlendFunci(1, GL_ONE, GL_ZERO);
        glColorMaski(1, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        break;
    }
  }
}

}  // namespace fxhost
