// The OpenGL 4.1 core subset this project calls, declared by us so that no system GL header or
// loader library is needed. Entry points are plain function pointers filled by loadGLFunctions()
// from whatever context is current (the host's, inside the plugin).
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
// On 32-bit Windows the callee pops the arguments of a GL call, so a pointer type without this
// convention would unbalance the stack.
#define RUVO_GL_APIENTRY __stdcall
#else
#define RUVO_GL_APIENTRY
#endif

using GLenum = unsigned int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLint = int;
using GLuint = unsigned int;
using GLsizei = int;
using GLfloat = float;
using GLdouble = double;
using GLchar = char;
using GLubyte = unsigned char;
using GLint64 = int64_t;
using GLuint64 = uint64_t;
using GLsizeiptr = std::ptrdiff_t;
using GLintptr = std::ptrdiff_t;

// These are typed constants, not macros. A system GL header included earlier would turn the names
// into plain numbers and break the declarations. glGetError hands out one recorded error at a
// time, so a loop that drains them runs until it sees this value.
constexpr GLenum GL_NO_ERROR = 0;
// Each texture unit has a separate binding for every target, so a 2D and a 3D texture can sit on
// one unit together. Framebuffer::Create attaches textures of this target.
constexpr GLenum GL_TEXTURE_2D = 0x0DE1;
constexpr GLenum GL_TEXTURE_1D = 0x0DE0;
constexpr GLenum GL_TEXTURE_3D = 0x806F;
constexpr GLenum GL_TEXTURE_1D_ARRAY = 0x8C18;
constexpr GLenum GL_TEXTURE_2D_ARRAY = 0x8C1A;
constexpr GLenum GL_TEXTURE_RECTANGLE = 0x84F5;
constexpr GLenum GL_TEXTURE_CUBE_MAP = 0x8513;
constexpr GLenum GL_TEXTURE_CUBE_MAP_ARRAY = 0x9009;
constexpr GLenum GL_TEXTURE_BUFFER = 0x8C2A;
constexpr GLenum GL_TEXTURE_2D_MULTISAMPLE = 0x9100;
constexpr GLenum GL_TEXTURE_2D_MULTISAMPLE_ARRAY = 0x9102;
// The binding queries are separate values from the targets they report on, and they answer for the
// active unit only. Saving another unit's binding means making that unit active first.
constexpr GLenum GL_TEXTURE_BINDING_1D = 0x8068;
constexpr GLenum GL_TEXTURE_BINDING_2D = 0x8069;
constexpr GLenum GL_TEXTURE_BINDING_3D = 0x806A;
constexpr GLenum GL_TEXTURE_BINDING_1D_ARRAY = 0x8C1C;
constexpr GLenum GL_TEXTURE_BINDING_2D_ARRAY = 0x8C1D;
constexpr GLenum GL_TEXTURE_BINDING_RECTANGLE = 0x84F6;
constexpr GLenum GL_TEXTURE_BINDING_CUBE_MAP = 0x8514;
constexpr GLenum GL_TEXTURE_BINDING_CUBE_MAP_ARRAY = 0x900A;
constexpr GLenum GL_TEXTURE_BINDING_BUFFER = 0x8C2C;
constexpr GLenum GL_TEXTURE_BINDING_2D_MULTISAMPLE = 0x9104;
constexpr GLenum GL_TEXTURE_BINDING_2D_MULTISAMPLE_ARRAY = 0x9105;
// Unit n is written GL_TEXTURE0 + n for glActiveTexture, so unit 4 is 0x84C4. Sampler uniforms and
// glBindSampler take the bare index 4 instead.
constexpr GLenum GL_TEXTURE0 = 0x84C0;
// Reading this gives the GL_TEXTURE0 + n form, not the bare index.
constexpr GLenum GL_ACTIVE_TEXTURE = 0x84E0;
constexpr GLenum GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS = 0x8B4D;
// The limit is for one side in texels and says nothing of whether the memory for such a texture
// exists.
constexpr GLenum GL_MAX_TEXTURE_SIZE = 0x0D33;
constexpr GLenum GL_CURRENT_PROGRAM = 0x8B8D;
constexpr GLenum GL_ARRAY_BUFFER = 0x8892;
// This binding is stored in the bound vertex array, unlike GL_ARRAY_BUFFER. Restore the vertex
// array first, or the element buffer lands in the wrong one.
constexpr GLenum GL_ELEMENT_ARRAY_BUFFER = 0x8893;
constexpr GLenum GL_ARRAY_BUFFER_BINDING = 0x8894;
constexpr GLenum GL_ELEMENT_ARRAY_BUFFER_BINDING = 0x8895;
constexpr GLenum GL_DRAW_INDIRECT_BUFFER_BINDING = 0x8F43;
// While a pack buffer is bound, the pointer given to glReadPixels or glGetTexImage is an offset
// into that buffer, not a memory address. The unpack buffer does the same to texture uploads.
constexpr GLenum GL_PIXEL_PACK_BUFFER_BINDING = 0x88ED;
constexpr GLenum GL_PIXEL_UNPACK_BUFFER_BINDING = 0x88EF;
constexpr GLenum GL_TRANSFORM_FEEDBACK_BUFFER_BINDING = 0x8C8F;
constexpr GLenum GL_UNIFORM_BUFFER_BINDING = 0x8A28;
constexpr GLenum GL_VERTEX_ARRAY_BINDING = 0x85B5;
constexpr GLenum GL_STATIC_DRAW = 0x88E4;
constexpr GLenum GL_DYNAMIC_COPY = 0x88EA;
constexpr GLenum GL_PIXEL_PACK_BUFFER = 0x88EB;
constexpr GLenum GL_UNIFORM_BUFFER = 0x8A11;
// glGetUniformBlockIndex returns this for an unknown block, whereas glGetUniformLocation signals
// an unknown name with -1.
constexpr GLuint GL_INVALID_INDEX = 0xFFFFFFFFu;
// Offsets given to glBindBufferRange for uniform blocks must be multiples of this value: with an
// alignment of 256, blocks of 80 bytes have to start 256 bytes apart.
constexpr GLenum GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT = 0x8A34;
// The answer is in bytes from the start of the block, or -1 for a uniform outside any block.
constexpr GLenum GL_UNIFORM_OFFSET = 0x8A3B;
// A buffer range bound to the block must hold at least this many bytes.
constexpr GLenum GL_UNIFORM_BLOCK_DATA_SIZE = 0x8A40;
constexpr GLenum GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS = 0x8A42;
// In a compatibility context this query writes two values, front and back, so the receiving array
// needs room for both. The core profile sets both faces together, through GL_FRONT_AND_BACK.
constexpr GLenum GL_POLYGON_MODE = 0x0B40;
constexpr GLenum GL_FILL = 0x1B02;
constexpr GLenum GL_LINE = 0x1B01;
constexpr GLenum GL_FRONT_AND_BACK = 0x0408;
// Culling left on can remove a whole full-screen draw when its winding counts as the culled face.
constexpr GLenum GL_CULL_FACE = 0x0B44;
constexpr GLenum GL_FRONT_FACE = 0x0B46;
constexpr GLenum GL_CCW = 0x0901;
constexpr GLenum GL_CW = 0x0900;
constexpr GLenum GL_BACK = 0x0405;
constexpr GLenum GL_FRONT = 0x0404;
// Blending is switched per draw buffer. glIsEnabled reports buffer 0 alone, while glEnable changes
// all of them, so buffers that differ need the indexed calls.
constexpr GLenum GL_BLEND = 0x0BE2;
constexpr GLenum GL_BLEND_EQUATION_RGB = 0x8009;
constexpr GLenum GL_BLEND_EQUATION_ALPHA = 0x883D;
constexpr GLenum GL_FUNC_ADD = 0x8006;
// Colour and alpha factors are independent state; putting them back takes all four values and
// glBlendFuncSeparate.
constexpr GLenum GL_BLEND_SRC_RGB = 0x80C9;
constexpr GLenum GL_BLEND_SRC_ALPHA = 0x80CB;
constexpr GLenum GL_BLEND_DST_RGB = 0x80C8;
constexpr GLenum GL_BLEND_DST_ALPHA = 0x80CA;
// One for the source and zero for the destination writes the source unchanged.
constexpr GLenum GL_ONE = 1;
constexpr GLenum GL_ZERO = 0;
// With the next factor this gives the usual mix: an alpha of 0.25 takes a quarter of the source
// and three quarters of the destination.
constexpr GLenum GL_SRC_ALPHA = 0x0302;
constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
// With the depth test off, depth is not written either, whatever the write mask says.
constexpr GLenum GL_DEPTH_TEST = 0x0B71;
constexpr GLenum GL_DEPTH_WRITEMASK = 0x0B72;
constexpr GLenum GL_DEPTH_FUNC = 0x0B74;
constexpr GLenum GL_LESS = 0x0201;
constexpr GLenum GL_ALWAYS = 0x0207;
// The mask holds four booleans per draw buffer and applies to glClear as well as to draws, so a
// masked channel survives a clear.
constexpr GLenum GL_COLOR_WRITEMASK = 0x0C23;
// The scissor also cuts glClear and framebuffer blits, not only draws.
constexpr GLenum GL_SCISSOR_TEST = 0x0C11;
constexpr GLenum GL_SCISSOR_BOX = 0x0C10;
constexpr GLenum GL_STENCIL_TEST = 0x0B90;
constexpr GLenum GL_STENCIL_FUNC = 0x0B92;
// glStencilFunc sets the function, reference and this mask together, so all three must be read to
// restore any one of them.
constexpr GLenum GL_STENCIL_VALUE_MASK = 0x0B93;
constexpr GLenum GL_STENCIL_REF = 0x0B97;
constexpr GLenum GL_EQUAL = 0x0202;
// While this is on, draws and clears leave the framebuffer unchanged.
constexpr GLenum GL_RASTERIZER_DISCARD = 0x8C89;
// This affects writes to sRGB-encoded attachments only; linear and float formats are stored as
// given.
constexpr GLenum GL_FRAMEBUFFER_SRGB = 0x8DB9;
// An enabled logic operation replaces blending, but has no effect on floating-point colour
// buffers.
constexpr GLenum GL_COLOR_LOGIC_OP = 0x0BF2;
constexpr GLenum GL_LOGIC_OP_MODE = 0x0BF0;
constexpr GLenum GL_COPY = 0x1503;
constexpr GLenum GL_COPY_INVERTED = 0x150C;
// A sampler object bound to a unit overrides the filter and wrap settings of whatever texture is
// there.
constexpr GLenum GL_SAMPLER_BINDING = 0x8919;
// With GL_FIXED_ONLY, glReadPixels clamps fixed-point colours but leaves float values beyond 0 to
// 1 intact.
constexpr GLenum GL_CLAMP_READ_COLOR = 0x891C;
constexpr GLenum GL_FIXED_ONLY = 0x891D;
// Binding to this target replaces the draw and read framebuffers together. The two targets below
// change one and leave the other.
constexpr GLenum GL_FRAMEBUFFER = 0x8D40;
constexpr GLenum GL_DRAW_FRAMEBUFFER = 0x8CA9;
constexpr GLenum GL_READ_FRAMEBUFFER = 0x8CA8;
constexpr GLenum GL_DRAW_FRAMEBUFFER_BINDING = 0x8CA6;
constexpr GLenum GL_READ_FRAMEBUFFER_BINDING = 0x8CAA;
constexpr GLenum GL_FRAMEBUFFER_COMPLETE = 0x8CD5;
// Attachment i is this value plus i, which is how Framebuffer::Create numbers its textures.
constexpr GLenum GL_COLOR_ATTACHMENT0 = 0x8CE0;
constexpr GLenum GL_COLOR_ATTACHMENT1 = 0x8CE1;
// The viewport does not follow the bound framebuffer, so it has to be set for each target of a
// different size.
constexpr GLenum GL_VIEWPORT = 0x0BA2;
constexpr GLenum GL_COLOR_BUFFER_BIT = 0x00004000;
constexpr GLenum GL_DEPTH_BUFFER_BIT = 0x00000100;
constexpr GLenum GL_STENCIL_BUFFER_BIT = 0x00000400;
constexpr GLenum GL_DEPTH_STENCIL_ATTACHMENT = 0x821A;
constexpr GLenum GL_DEPTH_STENCIL = 0x84F9;
// 24 bits of depth and 8 of stencil share one 32-bit word, the layout GL_UNSIGNED_INT_24_8
// describes for transfers.
constexpr GLenum GL_DEPTH24_STENCIL8 = 0x88F0;
constexpr GLenum GL_UNSIGNED_INT_24_8 = 0x84FA;
constexpr GLenum GL_RGBA = 0x1908;
constexpr GLenum GL_RGBA8 = 0x8058;
// The largest finite half float is 65504; the pre and state shaders clamp to 65000 to stay below
// it. A texel takes 8 bytes, against 16 for GL_RGBA32F.
constexpr GLenum GL_RGBA16F = 0x881A;
constexpr GLenum GL_RGBA32F = 0x8814;
constexpr GLenum GL_RG = 0x8227;
constexpr GLenum GL_RG32F = 0x8230;
constexpr GLenum GL_RED = 0x1903;
// A mark of 1.0 is stored as 255 and 0.0 as 0, so both read back exactly.
constexpr GLenum GL_R8 = 0x8229;
constexpr GLenum GL_RG8 = 0x822B;
constexpr GLenum GL_R16F = 0x822D;
constexpr GLenum GL_RG16F = 0x822F;
constexpr GLenum GL_UNSIGNED_BYTE = 0x1401;
constexpr GLenum GL_FLOAT = 0x1406;
constexpr GLenum GL_HALF_FLOAT = 0x140B;
// The default minifying filter expects mipmaps, so a texture with only level 0 is incomplete until
// this is set to GL_LINEAR or GL_NEAREST.
constexpr GLenum GL_TEXTURE_MIN_FILTER = 0x2801;
constexpr GLenum GL_TEXTURE_MAG_FILTER = 0x2800;
constexpr GLenum GL_TEXTURE_WRAP_S = 0x2802;
constexpr GLenum GL_TEXTURE_WRAP_T = 0x2803;
constexpr GLenum GL_LINEAR = 0x2601;
constexpr GLenum GL_NEAREST = 0x2600;
// GL_REPEAT is the default wrap; without this mode, linear filtering at one edge blends in texels
// from the opposite edge.
constexpr GLenum GL_CLAMP_TO_EDGE = 0x812F;
constexpr GLenum GL_REPEAT = 0x2901;
// Rows read back are padded to this many bytes, 4 by default: a row of 5 one-byte texels then
// takes 8 bytes.
constexpr GLenum GL_PACK_ALIGNMENT = 0x0D05;
constexpr GLenum GL_PACK_SWAP_BYTES = 0x0D00;
// Zero means rows are as long as the width being read.
constexpr GLenum GL_PACK_ROW_LENGTH = 0x0D02;
constexpr GLenum GL_PACK_SKIP_ROWS = 0x0D03;
constexpr GLenum GL_PACK_SKIP_PIXELS = 0x0D04;
constexpr GLenum GL_UNPACK_ALIGNMENT = 0x0CF5;
constexpr GLenum GL_TEXTURE_WIDTH = 0x1000;
constexpr GLenum GL_TEXTURE_HEIGHT = 0x1001;
constexpr GLenum GL_TEXTURE_RED_SIZE = 0x805C;
constexpr GLenum GL_TEXTURE_GREEN_SIZE = 0x805D;
constexpr GLenum GL_TEXTURE_BLUE_SIZE = 0x805E;
constexpr GLenum GL_TEXTURE_ALPHA_SIZE = 0x805F;
constexpr GLenum GL_TEXTURE_DEPTH_SIZE = 0x884A;
constexpr GLenum GL_TEXTURE_STENCIL_SIZE = 0x88F1;
constexpr GLenum GL_TEXTURE_INTERNAL_FORMAT = 0x1003;
constexpr GLenum GL_VERTEX_SHADER = 0x8B31;
constexpr GLenum GL_FRAGMENT_SHADER = 0x8B30;
constexpr GLenum GL_GEOMETRY_SHADER = 0x8DD9;
constexpr GLenum GL_COMPILE_STATUS = 0x8B81;
constexpr GLenum GL_LINK_STATUS = 0x8B82;
constexpr GLenum GL_ACTIVE_UNIFORMS = 0x8B86;
constexpr GLenum GL_ACTIVE_UNIFORM_MAX_LENGTH = 0x8B87;
// The length counts the terminating null and is 0 when there is no log.
constexpr GLenum GL_INFO_LOG_LENGTH = 0x8B84;
constexpr GLenum GL_TRIANGLES = 0x0004;
constexpr GLenum GL_POINTS = 0x0000;
// Without this the point size written by the vertex shader is ignored, and the tiles of the
// pre-pass would not be drawn at their side length.
constexpr GLenum GL_PROGRAM_POINT_SIZE = 0x8642;
// This selects the vertex that supplies flat varyings. A point has just one, so the flat tileRect
// does not depend on it.
constexpr GLenum GL_PROVOKING_VERTEX = 0x8E4F;
constexpr GLenum GL_FIRST_VERTEX_CONVENTION = 0x8E4D;
constexpr GLenum GL_LAST_VERTEX_CONVENTION = 0x8E4E;
// A timestamp is recorded by glQueryCounter; GL_TIME_ELAPSED needs glBeginQuery and glEndQuery,
// and such queries cannot nest.
constexpr GLenum GL_TIMESTAMP = 0x8E28;
constexpr GLenum GL_TIME_ELAPSED = 0x88BF;
// Asking for the result waits until the GPU has it; asking for availability first avoids the
// stall.
constexpr GLenum GL_QUERY_RESULT = 0x8866;
constexpr GLenum GL_QUERY_RESULT_AVAILABLE = 0x8867;
constexpr GLenum GL_VERSION = 0x1F02;
constexpr GLenum GL_RENDERER = 0x1F01;
constexpr GLenum GL_VENDOR = 0x1F00;
constexpr GLenum GL_SHADING_LANGUAGE_VERSION = 0x8B8C;
constexpr GLenum GL_MAJOR_VERSION = 0x821B;
constexpr GLenum GL_MINOR_VERSION = 0x821C;
constexpr GLenum GL_INVALID_ENUM = 0x0500;
constexpr GLenum GL_INVALID_VALUE = 0x0501;
constexpr GLenum GL_INVALID_OPERATION = 0x0502;
// Drawing to or reading from an incomplete framebuffer raises this.
constexpr GLenum GL_INVALID_FRAMEBUFFER_OPERATION = 0x0506;
constexpr GLenum GL_OUT_OF_MEMORY = 0x0505;
constexpr GLboolean GL_FALSE = 0;
constexpr GLboolean GL_TRUE = 1;

// Every entry point we resolve: X(return type, name, parameter list).
#define RUVO_GL_FUNCTIONS(X) \
  X(void, glActiveTexture, (GLenum texture)) \
  X(void, glAttachShader, (GLuint program, GLuint shader)) \
  X(void, glBeginQuery, (GLenum target, GLuint id)) \
  X(void, glBindAttribLocation, (GLuint program, GLuint index, const GLchar *name)) \
  X(void, glBindBuffer, (GLenum target, GLuint buffer)) \
  X(void, glBindBufferBase, (GLenum target, GLuint index, GLuint buffer)) \
  X(void, glBindBufferRange, (GLenum target, GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size)) \
  X(void, glBindFragDataLocation, (GLuint program, GLuint color, const GLchar *name)) \
  X(void, glBindFramebuffer, (GLenum target, GLuint framebuffer)) \
  X(void, glBindSampler, (GLuint unit, GLuint sampler)) \
  X(void, glBindTexture, (GLenum target, GLuint texture)) \
  X(void, glBindVertexArray, (GLuint array)) \
  X(void, glBlendEquationSeparate, (GLenum modeRGB, GLenum modeAlpha)) \
  X(void, glBlendFunci, (GLuint buf, GLenum sfactor, GLenum dfactor)) \
  X(void, glBlendFuncSeparate, (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha)) \
  X(void, glBlitFramebuffer, (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter)) \
  X(void, glBufferData, (GLenum target, GLsizeiptr size, const void *data, GLenum usage)) \
  X(GLenum, glCheckFramebufferStatus, (GLenum target)) \
  X(void, glClampColor, (GLenum target, GLenum clamp)) \
  X(void, glClear, (GLbitfield mask)) \
  X(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)) \
  X(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)) \
  X(void, glColorMaski, (GLuint index, GLboolean r, GLboolean g, GLboolean b, GLboolean a)) \
  X(void, glCompileShader, (GLuint shader)) \
  X(GLuint, glCreateProgram, (void)) \
  X(GLuint, glCreateShader, (GLenum type)) \
  X(void, glCullFace, (GLenum mode)) \
  X(void, glDeleteBuffers, (GLsizei n, const GLuint *buffers)) \
  X(void, glDeleteFramebuffers, (GLsizei n, const GLuint *framebuffers)) \
  X(void, glDeleteProgram, (GLuint program)) \
  X(void, glDeleteQueries, (GLsizei n, const GLuint *ids)) \
  X(void, glDeleteSamplers, (GLsizei count, const GLuint *samplers)) \
  X(void, glDeleteShader, (GLuint shader)) \
  X(void, glDeleteTextures, (GLsizei n, const GLuint *textures)) \
  X(void, glDeleteVertexArrays, (GLsizei n, const GLuint *arrays)) \
  X(void, glDepthFunc, (GLenum func)) \
  X(void, glDepthMask, (GLboolean flag)) \
  X(void, glDetachShader, (GLuint program, GLuint shader)) \
  X(void, glDisable, (GLenum cap)) \
  X(void, glDisablei, (GLenum target, GLuint index)) \
  X(void, glDisableVertexAttribArray, (GLuint index)) \
  X(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count)) \
  X(void, glDrawBuffer, (GLenum buf)) \
  X(void, glDrawBuffers, (GLsizei n, const GLenum *bufs)) \
  X(void, glEnable, (GLenum cap)) \
  X(void, glEnablei, (GLenum target, GLuint index)) \
  X(void, glEnableVertexAttribArray, (GLuint index)) \
  X(void, glEndQuery, (GLenum target)) \
  X(void, glFinish, (void)) \
  X(void, glFlush, (void)) \
  X(void, glFramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level)) \
  X(void, glFrontFace, (GLenum mode)) \
  X(void, glGenBuffers, (GLsizei n, GLuint *buffers)) \
  X(void, glGenFramebuffers, (GLsizei n, GLuint *framebuffers)) \
  X(void, glGenQueries, (GLsizei n, GLuint *ids)) \
  X(void, glGenSamplers, (GLsizei count, GLuint *samplers)) \
  X(void, glGenTextures, (GLsizei n, GLuint *textures)) \
  X(void, glGenVertexArrays, (GLsizei n, GLuint *arrays)) \
  X(void, glGetBooleanv, (GLenum pname, GLboolean *data)) \
  X(void, glGetBooleani_v, (GLenum target, GLuint index, GLboolean *data)) \
  X(GLenum, glGetError, (void)) \
  X(void, glGetFloatv, (GLenum pname, GLfloat *data)) \
  X(void, glGetIntegerv, (GLenum pname, GLint *data)) \
  X(void, glGetIntegeri_v, (GLenum target, GLuint index, GLint *data)) \
  X(void, glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei *length, GLchar *infoLog)) \
  X(void, glGetProgramiv, (GLuint program, GLenum pname, GLint *params)) \
  X(void, glGetQueryObjectiv, (GLuint id, GLenum pname, GLint *params)) \
  X(void, glGetQueryObjectui64v, (GLuint id, GLenum pname, GLuint64 *params)) \
  X(void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *infoLog)) \
  X(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint *params)) \
  X(const GLubyte *, glGetString, (GLenum name)) \
  X(void, glGetTexImage, (GLenum target, GLint level, GLenum format, GLenum type, void *pixels)) \
  X(void, glGetTexLevelParameteriv, (GLenum target, GLint level, GLenum pname, GLint *params)) \
  X(GLint, glGetUniformLocation, (GLuint program, const GLchar *name)) \
  X(GLuint, glGetUniformBlockIndex, (GLuint program, const GLchar *uniformBlockName)) \
  X(void, glGetActiveUniform, (GLuint program, GLuint index, GLsizei bufSize, GLsizei *length, GLint *size, GLenum *type, GLchar *name)) \
  X(void, glGetActiveUniformBlockiv, (GLuint program, GLuint uniformBlockIndex, GLenum pname, GLint *params)) \
  X(void, glGetActiveUniformsiv, (GLuint program, GLsizei uniformCount, const GLuint *uniformIndices, GLenum pname, GLint *params)) \
  X(void, glGetUniformIndices, (GLuint program, GLsizei uniformCount, const GLchar *const *uniformNames, GLuint *uniformIndices)) \
  X(GLboolean, glIsBuffer, (GLuint buffer)) \
  X(GLboolean, glIsEnabled, (GLenum cap)) \
  X(GLboolean, glIsEnabledi, (GLenum target, GLuint index)) \
  X(GLboolean, glIsFramebuffer, (GLuint framebuffer)) \
  X(GLboolean, glIsProgram, (GLuint program)) \
  X(GLboolean, glIsQuery, (GLuint id)) \
  X(GLboolean, glIsTexture, (GLuint texture)) \
  X(GLboolean, glIsVertexArray, (GLuint array)) \
  X(void, glLinkProgram, (GLuint program)) \
  X(void, glLogicOp, (GLenum opcode)) \
  X(void, glPixelStorei, (GLenum pname, GLint param)) \
  X(void, glPolygonMode, (GLenum face, GLenum mode)) \
  X(void, glProvokingVertex, (GLenum mode)) \
  X(void, glQueryCounter, (GLuint id, GLenum target)) \
  X(void, glReadBuffer, (GLenum src)) \
  X(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void *pixels)) \
  X(void, glSamplerParameteri, (GLuint sampler, GLenum pname, GLint param)) \
  X(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height)) \
  X(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar *const*string, const GLint *length)) \
  X(void, glStencilFunc, (GLenum func, GLint ref, GLuint mask)) \
  X(void, glTexImage2D, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void *pixels)) \
  X(void, glTexParameteri, (GLenum target, GLenum pname, GLint param)) \
  X(void, glTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const void *pixels)) \
  X(void, glUniform1f, (GLint location, GLfloat v0)) \
  X(void, glUniform1i, (GLint location, GLint v0)) \
  X(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1)) \
  X(void, glUniform2i, (GLint location, GLint v0, GLint v1)) \
  X(void, glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2)) \
  X(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3)) \
  X(void, glUniformBlockBinding, (GLuint program, GLuint uniformBlockIndex, GLuint uniformBlockBinding)) \
  X(void, glUseProgram, (GLuint program)) \
  X(void, glVertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void *pointer)) \
  X(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height)) \

// The pointers live in a namespace so they never collide with a GL library's exported symbols in
// the host process; the using-directive lets the code call them by their usual names.
namespace gl_kit {
// Turns a table row into a pointer type and an extern pointer: the glFinish row gives PFN_glFinish
// and glFinish. The pointer itself must be defined in exactly one source file.
#define RUVO_GL_DECLARE(ret, name, params) \
  using PFN_##name = ret(RUVO_GL_APIENTRY*) params; \
  extern PFN_##name name;
// A row added to the table is declared here with no further edit, but can be called only once
// loadGLFunctions has filled its pointer.
RUVO_GL_FUNCTIONS(RUVO_GL_DECLARE)
#undef RUVO_GL_DECLARE

// Resolves every entry point from the current context. Returns false and leaves the missing
// name in `missing` (if given) when one cannot be found.
bool loadGLFunctions(const char** missing = nullptr);

// True once loadGLFunctions() has succeeded in this process.
bool glFunctionsLoaded();
}  // namespace gl_kit

using namespace gl_kit;  // NOLINT: lets GL code read like GL
