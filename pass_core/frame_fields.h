// The fields the passes publish for later passes and the effect programs. A field is declared
// once, as an inline constexpr FieldInfo in the header of the pass that publishes it, and is named
// by its address, so a new field needs no list of all fields. Each pass says which fields it reads
// and which it writes (FramePass::Fields); the pipeline's list of passes is checked against that
// once, when it is set up, so a pass placed before the one that writes what it reads fails there
// instead of quietly breaking the picture.
#pragma once

#include <array>
#include <initializer_list>

#include "gl_kit/gl.h"
#include "gl_kit/render_target.h"
#include "pass_core/frame_sizes.h"

namespace pass_core {

// A field's unit when the pipeline's allocator picks it (pass_core/texture_units.h), as for every
// field of the framework's.
constexpr unsigned kAnyUnit = ~0u;

struct FieldInfo {
  const char* name;     // for messages: "the mask field"
  const char* sampler;  // the sampler effect programs read it through; null when they cannot
  // A texture unit the field insists on, which the allocator refuses when another user has it.
  unsigned unit = kAnyUnit;
};
using Field = const FieldInfo*;

// The texture every pass samples as its input: the host's, or the stabilised input once the
// stabilisation ran this frame, published with its allocated size (the content fills the share
// maxUV of it). The host provides it, so every list may read it.
inline constexpr FieldInfo kFrameInputInfo{"the frame input", "inputTexture"};
inline constexpr Field kFrameInput = &kFrameInputInfo;

// The main pass's picture when it is drawn off-screen at the internal size, for the pass that
// brings it to the host (debris, or the blit up to the host's size). Published only when a pass
// after the main pass reads it this frame.
inline constexpr FieldInfo kEffectImageInfo{"the effect image", nullptr};
inline constexpr Field kEffectImage = &kEffectImageInfo;

// The most fields a set or a frame holds; a frame has about fifteen.
constexpr size_t kMaxFields = 24;

class FieldSet {
 public:
  FieldSet() = default;
  FieldSet(std::initializer_list<Field> fields) {
    for (Field field : fields) Add(field);
  }
  bool Has(Field field) const {
    for (size_t i = 0; i < count_; ++i)
      if (fields_[i] == field) return true;
    return false;
  }
  void Add(Field field) {
    if (!Has(field) && count_ < kMaxFields) fields_[count_++] = field;
  }
  FieldSet& operator|=(const FieldSet& other) {
    for (Field field : other) Add(field);
    return *this;
  }
  const Field* begin() const { return fields_.data(); }
  const Field* end() const { return fields_.data() + count_; }

 private:
  std::array<Field, kMaxFields> fields_{};
  size_t count_ = 0;
};

// What a pass reads from the fields published before it and what it publishes. `readsIfMade`
// are read when some pass made them and left alone otherwise (a field the effect switched off).
struct FieldUse {
  FieldUse(FieldSet read = {}, FieldSet written = {}, FieldSet readIfMade = {})
      : reads(read), writes(written), readsIfMade(readIfMade) {}

  FieldSet reads;
  FieldSet writes;
  FieldSet readsIfMade;
};

// The textures published so far this frame; 0 for a field not (yet) made. A field published from
// a render target carries its size, and a field may carry a few numbers that describe it (a past
// frame's age, a time step), so its readers need nothing from the pass that made it.
class FieldTable {
 public:
  using Values = std::array<float, 4>;
  struct Entry {
    Field field = nullptr;
    GLuint texture = 0;
    Size size;
    Values values{};
  };

  GLuint operator[](Field field) const {
    const Entry* entry = Find(field);
    return entry ? entry->texture : 0;
  }
  // The field's entry; null while it is not published.
  const Entry* Find(Field field) const {
    for (size_t i = 0; i < count_; ++i)
      if (entries_[i].field == field) return &entries_[i];
    return nullptr;
  }
  void Publish(Field field, GLuint texture) { Publish({field, texture, Size{}, Values{}}); }
  void Publish(Field field, const gl_kit::RenderTarget& target, Values values = {}) {
    Publish({field, target.GetTexture(), Size{target.GetWidth(), target.GetHeight()}, values});
  }
  void Publish(const Entry& entry) {
    for (size_t i = 0; i < count_; ++i)
      if (entries_[i].field == entry.field) {
        entries_[i] = entry;
        return;
      }
    if (count_ < kMaxFields) entries_[count_++] = entry;
  }
  const Entry* begin() const { return entries_.data(); }
  const Entry* end() const { return entries_.data() + count_; }

 private:
  std::array<Entry, kMaxFields> entries_{};
  size_t count_ = 0;
};

}  // namespace pass_core
