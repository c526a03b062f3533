#include "gl_kit/host_state_guard.h"

#include <iterator>

namespace gl_kit {
namespace {

// The host calls plugMain from one thread at a time, so at most one process call is under way.
HostStateGuard* current = nullptr;

// Switches that are off for the whole frame.
constexpr GLenum kSwitchesOff[] = {
    GL_SCISSOR_TEST,        // would cut every pass down to the host's rectangle, clears included
    GL_STENCIL_TEST,        // would test our draws into the host's target against its stencil buffer
    GL_RASTERIZER_DISCARD,  // nothing would be drawn or cleared at all
    GL_COLOR_LOGIC_OP,      // would replace our 8-bit colours by a bitwise mix with the target's
    // Off, as GL starts: the debris tiles switch it on around their point draws and off again.
    GL_PROGRAM_POINT_SIZE,
};

// The layout our read-backs rely on (the debris piece table, float texels copied into a buffer):
// tightly packed rows from the first texel, in the GL's own byte order. The alignment cannot
// matter: rows of 16-byte texels are whole multiples of any alignment.
struct PackParameter {
  GLenum name;
  GLint frameValue;
};
constexpr PackParameter kPackLayout[] = {
    {GL_PACK_ROW_LENGTH, 0}, {GL_PACK_SKIP_ROWS, 0}, {GL_PACK_SKIP_PIXELS, 0}, {GL_PACK_SWAP_BYTES, GL_FALSE}};

GLint integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

bool allTrue(const GLboolean mask[4]) { return mask[0] && mask[1] && mask[2] && mask[3]; }

}  // namespace

HostStateGuard::HostStateGuard() {
  static_assert(std::size(kSwitchesOff) == kSwitchCount, "one found value per switch");
  current = this;
  for (int i = 0; i < kSwitchCount; ++i) {
    switchFoundOn_[i] = glIsEnabled(kSwitchesOff[i]) == GL_TRUE;
    if (switchFoundOn_[i]) glDisable(kSwitchesOff[i]);
  }
  // Which vertex gives a primitive its flat values. Our programs have none on triangles, but on
  // Mesa's software rasteriser the first-vertex convention moved Fire's frames by up to 30/255.
  provokingVertexFound_ = integer(GL_PROVOKING_VERTEX);
  if (provokingVertexFound_ != static_cast<GLint>(GL_LAST_VERTEX_CONVENTION))
    glProvokingVertex(GL_LAST_VERTEX_CONVENTION);
  // The contract's blending and colour writes are the first draw buffer's; the physics pass
  // writes a second target in the same draw, through draw buffer 1, whose own may differ.
  drawBuffer1BlendFoundOn_ = glIsEnabledi(GL_BLEND, 1) == GL_TRUE;
  if (drawBuffer1BlendFoundOn_) glDisablei(GL_BLEND, 1);
  glGetBooleani_v(GL_COLOR_WRITEMASK, 1, drawBuffer1MaskFound_);
  if (!allTrue(drawBuffer1MaskFound_)) glColorMaski(1, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

HostStateGuard::~HostStateGuard() {
  for (int i = 0; i < kSwitchCount; ++i)
    if (switchFoundOn_[i]) glEnable(kSwitchesOff[i]);
  if (provokingVertexFound_ != static_cast<GLint>(GL_LAST_VERTEX_CONVENTION))
    glProvokingVertex(static_cast<GLenum>(provokingVertexFound_));
  if (drawBuffer1BlendFoundOn_) glEnablei(GL_BLEND, 1);
  if (!allTrue(drawBuffer1MaskFound_))
    glColorMaski(1, drawBuffer1MaskFound_[0], drawBuffer1MaskFound_[1], drawBuffer1MaskFound_[2],
                 drawBuffer1MaskFound_[3]);
  for (unsigned unit = 0; unit < kSamplerUnits; ++unit)
    if (samplersFound_[unit] != 0) glBindSampler(unit, samplersFound_[unit]);
  if (readBackChecked_) {
    for (int i = 0; i < kPackParameterCount; ++i)
      if (packFound_[i] != kPackLayout[i].frameValue) glPixelStorei(kPackLayout[i].name, packFound_[i]);
    if (clampReadFound_ != static_cast<GLint>(GL_FIXED_ONLY))
      glClampColor(GL_CLAMP_READ_COLOR, static_cast<GLenum>(clampReadFound_));
  }
  current = nullptr;
}

void HostStateGuard::BeforeSampling(unsigned unit) {
  if (current) current->SetAsideSampler(unit);
}

void HostStateGuard::BeforeReadBack() {
  if (current) current->UseDefaultReadBack();
}

void HostStateGuard::SetAsideSampler(unsigned unit) {
  if (unit >= kSamplerUnits || (samplerUnitsChecked_ & (1u << unit))) return;
  samplerUnitsChecked_ |= 1u << unit;
  samplersFound_[unit] = static_cast<GLuint>(integer(GL_SAMPLER_BINDING));
  if (samplersFound_[unit] != 0) glBindSampler(unit, 0);
}

void HostStateGuard::UseDefaultReadBack() {
  static_assert(std::size(kPackLayout) == kPackParameterCount, "one found value per pack parameter");
  if (readBackChecked_) return;
  readBackChecked_ = true;
  for (int i = 0; i < kPackParameterCount; ++i) {
    packFound_[i] = integer(kPackLayout[i].name);
    if (packFound_[i] != kPackLayout[i].frameValue) glPixelStorei(kPackLayout[i].name, kPackLayout[i].frameValue);
  }
  // Clamped to 0..1, float texels read back (the pieces' positions, sizes and matrices) would be lost.
  clampReadFound_ = integer(GL_CLAMP_READ_COLOR);
  if (clampReadFound_ != static_cast<GLint>(GL_FIXED_ONLY)) glClampColor(GL_CLAMP_READ_COLOR, GL_FIXED_ONLY);
}

}  // namespace gl_kit
