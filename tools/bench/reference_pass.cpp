/*
 * Builds and draws the host's two reference programs, a texture copy and a one-pass fire, which
 * share a vertex shader and differ only in the fragment text. create compiles and links the chosen
 * one and looks up its uniforms; draw then sets the per-frame values, draws one triangle and
 * unbinds what it bound. create must have succeeded before draw is called, and create, draw and
 * the destructor all need the owning GL context to be current.
 */
#include "tools/bench/reference_pass.h"

#include <vector>

#include "shaders/shader_library.h"

namespace bench {
namespace {

// One triangle covering the viewport, its corners made from the vertex index, so no vertex buffer
// is needed and no pixel is shaded twice along a diagonal.
const char kVertex[] =
    "#version 410 core\n"
    "uniform vec2 maxUV;\n"
    "out vec2 i_uv;\n"
    "void main() {\n"
    "  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
    "  i_uv = corner * maxUV;\n"
    "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

const char kCopyFragment[] =
    "#version 410 core\n"
    "uniform sampler2D inputTexture;\n"
    "in vec2 i_uv;\n"
    "out vec4 colour;\n"
    "void main() { colour = texture(inputTexture, i_uv); }\n";

// Fire's parameters at their defaults, as uniforms so the compiler cannot fold them away.
const char kNaiveFireHeader[] =
    "#version 410 core\n"
    "out vec4 fragColor;\n"
    "in vec2 i_uv;\n"
    "uniform sampler2D inputTexture;\n"
    "uniform vec2 resolution;\n"
    "uniform float time;\n"
    "uniform float Palette = 0.0, Height = 0.85, Intensity = 1.3, Flame_Scale = 1.0, Turbulence = 0.6,\n"
    "              Speed = 1.0, Body_Burn = 0.8, Sparks = 0.9;\n"
    "uniform float Mask_Source = 0.0, Luma_Key = 0.12, Scope = 1.0, Inertia = 1.0;\n";

// Fire's pre-pass and main pass in one, reading the input's alpha where Fire reads its fields.
const char kNaiveFireMain[] = R"(
const int FR[ 25 ] = int[ 25 ](
	0x1a0200, 0x9a1400, 0xff5200, 0xffb300, 0xfff6d0,
	0x00031a, 0x00228a, 0x1f6bff, 0x7fd8ff, 0xf0ffff,
	0x021a00, 0x0a6a00, 0x4dff00, 0xd4ff4d, 0xf8ffe0,
	0x0a001a, 0x4a0080, 0xb000ff, 0xff66e0, 0xfff0ff,
	0x100c08, 0x604020, 0xd09050, 0xffe0b0, 0xffffff );
vec3 fr( int p, int i ) { return hex( FR[ clamp( p, 0, 4 ) * 5 + clamp( i, 0, 4 ) ] ); }
vec3 fireRamp( int p, float x )
{
	x = clamp( x, 0.0, 1.0 ) * 4.0;
	if ( x < 1.0 ) return mix( fr( p, 0 ), fr( p, 1 ), x );
	if ( x < 2.0 ) return mix( fr( p, 1 ), fr( p, 2 ), x - 1.0 );
	if ( x < 3.0 ) return mix( fr( p, 2 ), fr( p, 3 ), x - 2.0 );
	return mix( fr( p, 3 ), fr( p, 4 ), x - 3.0 );
}
float alphaAt( vec2 uv ) { return srcPM( uv ).a; }

void main()
{
	vec2 uv = i_uv / maxUV;
	vec2 P = toP( uv );
	int pal = int( Palette + 0.5 );
	float t = time * Speed;
	vec2 q = P * Flame_Scale;
	float n1 = fbm3( vec3( q * vec2( 3.0, 2.2 ) - vec2( 0.0, t * 1.6 ), t * 0.4 ) );
	float n2 = fbm3( vec3( q * vec2( 7.0, 5.0 ) - vec2( 0.0, t * 3.2 ), t * 0.7 + 3.0 ) );
	float heat = 0.0;
	float H = Height * 0.45;
	for ( int k = 0; k < 8; ++k )
	{
		float fk = float( k ) / 7.0;
		vec2 w = vec2( ( n1 - 0.5 ) * 0.12 * Turbulence * ( 0.3 + fk ), 0.0 );
		heat = max( heat, alphaAt( toUV( P - vec2( 0.0, fk * H ) + w ) ) * pow( 1.0 - fk, 1.4 ) );
	}
	float e = fbm2( P * 12.0 + vec2( 0.0, -t ) );

	float body = alphaAt( uv );
	vec4 res = vec4( 0.0 );
	if ( body > 0.001 )
	{
		vec3 src = srcRGB( uv );
		vec3 em = fireRamp( pal, luma( src ) * 0.75 + 0.1 * e );
		res = outPM( mix( src, em, Body_Burn ), body );
	}
	float f = heat * ( 0.5 + 0.9 * n1 ) + ( n2 - 0.5 ) * 0.4 * heat;
	f *= mix( 1.0, 0.18, smoothstep( 0.4, 0.9, body ) );
	f = smoothstep( 0.12, 0.95, f ) * Intensity;
	res = over( outPM( fireRamp( pal, f * 0.95 ), smoothstep( 0.02, 0.3, f ) * 0.95 ), res );
	for ( int layer = 0; layer < 2; ++layer )
	{
		float fl = float( layer );
		float cs = layer == 0 ? 0.035 : 0.022;
		vec2 vel = vec2( 0.03 * sin( fl * 2.0 ), 0.22 + 0.08 * fl ) * max( Speed, 0.05 );
		vec2 id = floor( ( P - vel * time ) / cs );
		vec3 dh = hash32( id + fl * 13.1 + 5.0 );
		float life = 1.2 + dh.x;
		float age = fract( time / life + dh.y ) * life;
		vec2 cur = ( id + 0.3 + 0.4 * dh.xy ) * cs + vel * time
		         + vec2( sin( time * 3.0 + dh.z * 9.0 ) * cs * 0.12, 0.0 );
		float bf = alphaAt( toUV( cur - vel * age ) );
		float born = smoothstep( 0.25, 0.45, bf ) * ( 1.0 - smoothstep( 0.7, 0.9, bf ) ) * step( dh.z, Sparks );
		float sp = exp( -length( P - cur ) / ( cs * 0.05 ) ) * born * ( 1.0 - age / life );
		res = over( outPM( fireRamp( pal, 0.85 + 0.15 * dh.x ), sp ), res );
	}
	fragColor = safePM( res );
}
)";

// The length GL reports includes the terminating zero. With no log it is 0, and the buffer then
// has a single zero byte, so the result is an empty string and data() still points at a valid
// terminator.
std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

// The same as shaderLog for link errors, which GL keeps on the program object and not on its
// shaders.
std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

}  // namespace

// The order matters. The header comes first because GLSL wants #version ahead of other code. The
// main text comes last because it uses maxUV and calls toP, fbm3, over and others that neither it
// nor the header declares, so the prelude has to supply them.
std::string NaiveFireFragment() {
  return std::string(kNaiveFireHeader) + shaders::CommonPrelude() + kNaiveFireMain;
}

// Names still at 0 are skipped, so an object whose create never ran makes no GL calls here. After
// a failed create, this is where the program is released.
ReferencePass::~ReferencePass() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (program_) glDeleteProgram(program_);
}

// Call it once per object, since the GL names are assigned without deleting earlier ones. On
// failure `error` names the pass and the stage ahead of the log, as in "naive fire fragment
// shader: ...".
bool ReferencePass::create(Kind kind, std::string* error) {
  // Held in a local because the stages table keeps its c_str() pointer, which has to stay valid
  // until the fragment shader's source has been handed to GL.
  const std::string fragment = kind == Kind::Copy ? std::string(kCopyFragment) : NaiveFireFragment();
  const char* passName = kind == Kind::Copy ? "copy pass" : "naive fire";
  program_ = glCreateProgram();
  const struct {
    GLenum type;
    const char* source;
    const char* name;
  } stages[] = {{GL_VERTEX_SHADER, kVertex, "vertex"}, {GL_FRAGMENT_SHADER, fragment.c_str(), "fragment"}};
  for (const auto& stage : stages) {
    GLuint shader = glCreateShader(stage.type);
    glShaderSource(shader, 1, &stage.source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
      *error = std::string(passName) + " " + stage.name + " shader: " + shaderLog(shader);
      // Deleted only after shaderLog has read it, as the log goes with the shader. It was not
      // attached yet, so the program's deletion would not release it.
      glDeleteShader(shader);
      return false;
    }
    glAttachShader(program_, shader);
    // Attached, the shader lives as long as the program.
    glDeleteShader(shader);
  }
  glLinkProgram(program_);
  GLint linked = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    *error = std::string(passName) + " program: " + programLog(program_);
    return false;
  }
  maxUVLocation_ = glGetUniformLocation(program_, "maxUV");
  // The copy program declares neither `resolution` nor `time`, so both lookups give -1 there. GL
  // silently ignores a uniform set at location -1, which lets draw treat both kinds alike.
  resolutionLocation_ = glGetUniformLocation(program_, "resolution");
  timeLocation_ = glGetUniformLocation(program_, "time");
  glUseProgram(program_);
  // glUniform1i acts on the program in use, hence the glUseProgram around it. The value stays with
  // the program, so draw need not set it again; it only has to bind the texture while unit 0 is
  // active.
  glUniform1i(glGetUniformLocation(program_, "inputTexture"), 0);
  glUseProgram(0);
  // A core context draws nothing without a vertex array bound, even with no attributes.
  glGenVertexArrays(1, &vertexArray_);
  return true;
}

// Blending, depth test, scissor and colour mask are not set here, so the draw relies on the caller
// leaving them at their defaults; an enabled scissor, for one, would cut down the area covered.
void ReferencePass::draw(GLuint texture, int w, int h, int hw, int hh, GLuint framebuffer, int vw, int vh,
                         float seconds) const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, vw, vh);
  glUseProgram(program_);
  // Limits sampling to the part of the texture that holds content: 1920 × 1080 in a 2048 × 2048
  // texture gives about (0.938, 0.527). hw and hh must not be 0.
  glUniform2f(maxUVLocation_, static_cast<float>(w) / static_cast<float>(hw),
              static_cast<float>(h) / static_cast<float>(hh));
  // This is the size of the output, not of the input texture.
  glUniform2f(resolutionLocation_, static_cast<float>(vw), static_cast<float>(vh));
  glUniform1f(timeLocation_, seconds);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vertexArray_);
  // Vertex indices 0, 1 and 2 give the positions (-1, -1), (3, -1) and (-1, 3). The triangle
  // overshoots the viewport and is clipped to it, and i_uv reaches exactly maxUV at the viewport's
  // top right corner.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // The bindings go back to 0, while the viewport keeps the size set above.
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bench
