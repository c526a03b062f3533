// The samplers of a program and the texture units they read from. A pass declares one table per
// program next to the program's uniforms, applies it once after linking (a program keeps its
// uniforms), and each frame only binds its textures on the same units.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gl_kit/shader_program.h"

namespace pass_core {

struct SamplerBinding {
  const char* name;  // as the program's text declares it
  unsigned unit;
};

// A view of one program's table, so every pass hands its own array to the same function.
class SamplerTable {
 public:
  template <size_t N>
  constexpr SamplerTable(const SamplerBinding (&bindings)[N]) : bindings_(bindings), count_(N) {}
  constexpr SamplerTable(const SamplerBinding* bindings, size_t count) : bindings_(bindings), count_(count) {}

  const SamplerBinding* begin() const { return bindings_; }
  const SamplerBinding* end() const { return bindings_ + count_; }

 private:
  const SamplerBinding* bindings_;
  size_t count_;
};

// Points each sampler of `table` at its unit; a sampler the linker dropped (the program does not
// read it) is skipped. Returns the units of the samplers the program does read, one bit each, so
// a pass can leave a texture nobody reads unbound. No program is current afterwards.
uint32_t BindSamplers(const gl_kit::ShaderProgram& program, SamplerTable table);

}  // namespace pass_core
