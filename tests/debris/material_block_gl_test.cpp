// The material table is uploaded as raw MaterialPreset rows and read by the programs as a std140
// block: the offsets GL gives the block's members must be the struct's, in every program that
// reads it, and each row must fit the range a frame binds.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "debris/debris_programs.h"
#include "debris/material_presets.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/state_contract.h"

namespace {

using debris::MaterialPreset;

// Pairs a uniform's name in the GLSL block with the byte offset of the struct field that feeds it.
struct Member {
  const char* name;
  size_t offset;
};
// The names carry no block prefix, which GL's lookup accepts only while the block is declared
// without an instance name. A field added to the block needs an entry here too, or the member
// count below no longer matches.
const Member kMembers[] = {
    {"mG", offsetof(MaterialPreset, g)},
    {"mTau", offsetof(MaterialPreset, tau)},
    {"mInherit", offsetof(MaterialPreset, inherit)},
    {"mPop", offsetof(MaterialPreset, pop)},
    {"mSpin", offsetof(MaterialPreset, spin)},
    {"mFlutA", offsetof(MaterialPreset, flutA)},
    {"mFlutW", offsetof(MaterialPreset, flutW)},
    {"mStretch", offsetof(MaterialPreset, stretch)},
    {"mExpand", offsetof(MaterialPreset, expand)},
    {"mTwinkle", offsetof(MaterialPreset, twinkle)},
    {"mAdditive", offsetof(MaterialPreset, additive)},
    {"mLife", offsetof(MaterialPreset, life)},
    {"mSizeMin", offsetof(MaterialPreset, sizeMin)},
    {"mSizeMax", offsetof(MaterialPreset, sizeMax)},
    {"mSpawn", offsetof(MaterialPreset, spawn)},
    {"mDrip", offsetof(MaterialPreset, drip)},
    {"mQuant", offsetof(MaterialPreset, quant)},
    {"mTurb", offsetof(MaterialPreset, turb)},
    {"mShape", offsetof(MaterialPreset, shape)},
    {"mSizeBy", offsetof(MaterialPreset, sizeBy)},
    {"mRest", offsetof(MaterialPreset, rest)},
    {"mFric", offsetof(MaterialPreset, fric)},
    {"mCollide", offsetof(MaterialPreset, collide)},
};

// Nothing is drawn: each linked program is asked for its block layout, which is compared with
// offsetof. The context has to exist before Compile.
TEST(MaterialBlock, GLPlacesEveryMemberWhereTheStructHasIt) {
  std::string error;
  const std::unique_ptr<fxhost::GLContext> context = fxhost::GLContext::create(&error);
  ASSERT_TRUE(context) << error;
  debris::DebrisPrograms programs;
  ASSERT_TRUE(programs.Compile());

  GLint alignment = 0;
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  // Also keeps the modulo below from dividing by zero.
  ASSERT_GT(alignment, 0);
  EXPECT_EQ(programs.MaterialStride() % alignment, 0) << "a row's offset would be refused by glBindBufferRange";
  // Rows lie a whole stride apart, so an aligned stride aligns every row: with a stride of 256,
  // row 3 starts at byte 768.
  EXPECT_EQ(programs.MaterialOffset(3), 3 * programs.MaterialStride());

  struct Reader {
    std::string name;
    const gl_kit::ShaderProgram* program;
  };
  // The readers point into `programs`, so they are usable only until Release at the end.
  std::vector<Reader> readers = {{"simulation", &programs.simulation}, {"pieces", &programs.pieces},
                                 {"litGas", &programs.litGas}};
  for (int shape = 0; shape < debris::kShapeCount; ++shape)
    readers.push_back({"rendering shape " + std::to_string(shape), &programs.rendering[shape]});

  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    const GLuint program = reader.program->GetGLID();
    // GL returns GL_INVALID_INDEX when the program has no active block of this name.
    const GLuint block = glGetUniformBlockIndex(program, "Material");
    ASSERT_NE(block, GL_INVALID_INDEX);
    GLint size = 0, members = 0;
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS, &members);
    // GL may round the block size up past its last member, so the struct's size is a lower bound
    // and not an exact match.
    EXPECT_GE(size, static_cast<GLint>(sizeof(MaterialPreset)));
    EXPECT_LE(size, programs.MaterialStride()) << "the bound row would be shorter than the block";
    // In a std140 block even members the shader never reads count as active, so one total holds
    // for all the programs.
    EXPECT_EQ(members, static_cast<GLint>(std::size(kMembers))) << "a member the struct does not mirror";
    for (const Member& member : kMembers) {
      GLuint index = GL_INVALID_INDEX;
      glGetUniformIndices(program, 1, &member.name, &index);
      ASSERT_NE(index, GL_INVALID_INDEX) << member.name;
      // No member can sit at -1, so a query that writes nothing fails the comparison, even for the
      // member at offset 0.
      GLint offset = -1;
      glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
      EXPECT_EQ(offset, static_cast<GLint>(member.offset)) << member.name;
    }
  }
  EXPECT_EQ(fxhost::takeGLErrors(), "");
  // Called while `context` is still in scope.
  programs.Release();
}

}  // namespace
