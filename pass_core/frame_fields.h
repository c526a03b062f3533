// The fields the passes publish for later passes and the effect programs, by id. Each pass says
// which fields it reads and which it writes (FramePass::Fields); the pipeline's list of passes is
// checked against that once, when it is set up, so a pass placed before the one that writes what
// it reads fails there instead of quietly breaking the picture.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "gl_kit/gl.h"

namespace pass_core {

enum class Field : unsigned {
  FrameInput,       // the texture every pass samples as its input: the host's or the stabilised
  Mask,             // mask field: r mask, g small blur, b large blur, a luma
  MaskBefore,       // last frame's mask field
  Motion,           // motion field
  Reveal,           // reveal field (motion history over the input texture)
  Physics,          // physics field: rg body velocity, ba per-texel spring
  Inertia,          // the body's inertial displacement for the output stage
  SoftMaskWindows,  // window maxima of the soft mask
  Count
};
constexpr unsigned kFieldCount = static_cast<unsigned>(Field::Count);

const char* FieldName(Field field);

class FieldSet {
 public:
  constexpr FieldSet() = default;
  constexpr FieldSet(std::initializer_list<Field> fields) {
    for (Field field : fields) bits_ |= Bit(field);
  }
  constexpr bool Has(Field field) const { return (bits_ & Bit(field)) != 0; }
  constexpr FieldSet& operator|=(FieldSet other) {
    bits_ |= other.bits_;
    return *this;
  }

 private:
  static constexpr uint32_t Bit(Field field) { return 1u << static_cast<unsigned>(field); }
  uint32_t bits_ = 0;
};

// What a pass reads from the fields published before it and what it publishes.
struct FieldUse {
  FieldSet reads;
  FieldSet writes;
};

// The textures published so far this frame; 0 for a field not (yet) made.
class FieldTable {
 public:
  GLuint operator[](Field field) const { return textures_[static_cast<unsigned>(field)]; }
  void Publish(Field field, GLuint texture) { textures_[static_cast<unsigned>(field)] = texture; }

 private:
  std::array<GLuint, kFieldCount> textures_{};
};

}  // namespace pass_core
