
// RuvoFX common
// The contract between the framework and an effect shader: the uniforms through which the
// framework hands over its fields and frame memory, and the library effects are written against.
// Every accessor clamps its coordinate to 0..1, so reads outside the picture repeat the border.

#define PI 3.14159265359
#define TAU 6.28318530718

// Covered fraction of the input texture (the host texture may be larger than the image).
uniform vec2 maxUV;
// Mask field: r mask, g small blur, b large blur, a luma; 480 texels wide.
uniform sampler2D maskField;
uniform vec2 fieldTexel;
// Host bars elapsed, fractional.
uniform float beatClock;
// r motion history, g raw motion, b luma.
uniform sampler2D motionField;
// rg body velocity (uv per second), ba inertial spring displacement (uv).
uniform sampler2D physField;
// The body's inertial displacement (rg, uv) on a coarse grid over the picture, smooth over the
// body (the framework's own, for the output stage; effects read inertiaD).
uniform sampler2D inertiaField;
// Window maxima of the soft mask (mask field g) over blocks of 8 x 8 field texels, five window
// sizes side by side; read through softMaskMaxIn. Bound only for an effect that calls it.
uniform sampler2D softMaskWindows;
// Frame memory. Bound only for an effect that switches the service on in its constructor;
// otherwise these samplers read unit 0, the input picture.
// State feedback, FXBase::EnableState: the effect's own fxState result of the previous frame.
uniform sampler2D stateTex;
uniform vec2 stateTexel;
uniform float stateDt;    // seconds since the previous state frame, for time-based fading
uniform int stateIter;    // number of this state pass within the frame, from 0
// Past frames, FXBase::EnableHistory: newest first, with their ages in seconds.
uniform sampler2D echoTex0;
uniform sampler2D echoTex1;
uniform sampler2D echoTex2;
uniform sampler2D echoTex3;
uniform vec4 echoAge;
uniform int echoCount;
// Pre-pass, FXBase::EnablePre: this frame's fxPre result at reduced size.
uniform sampler2D preTex;
uniform vec2 preTexel;
// 1 in the light program of a pre-pass drawn in tiles (an effect with fxPreWork), which draws the
// tiles its test found without full work; 0 in every other program.
#ifndef FX_PRE_LIGHT
#define FX_PRE_LIGHT 0
#endif

// ---- coordinates ----
// P space: x scaled by the aspect ratio, height 1, so distances are isotropic.
float ASPECT() { return resolution.x / max( resolution.y, 1.0 ); }
float PX() { return 1.0 / max( resolution.y, 1.0 ); }
vec2 toP( vec2 uv ) { return vec2( uv.x * ASPECT(), uv.y ); }
vec2 toUV( vec2 P ) { return vec2( P.x / ASPECT(), P.y ); }
// Counter-clockwise rotation; columns ( cos, sin ) and ( -sin, cos ).
mat2 rot2( float a )
{
	float c = cos( a );
	float s = sin( a );
	return mat2( c, s, -s, c );
}

// ---- accessors ----
vec4 motionAt( vec2 p ) { return texture( motionField, clamp( p, 0.0, 1.0 ) ); }
vec2 bodyVel( vec2 p ) { return texture( physField, clamp( p, 0.0, 1.0 ) ).rg; }
vec2 inertiaD( vec2 p ) { return texture( physField, clamp( p, 0.0, 1.0 ) ).ba; }
// Past frames, newest first; any index beyond 2 reads the oldest slot.
vec4 echoAt( int i, vec2 p )
{
	vec2 q = clamp( p, 0.0, 1.0 );
	if ( i == 0 ) return texture( echoTex0, q );
	if ( i == 1 ) return texture( echoTex1, q );
	if ( i == 2 ) return texture( echoTex2, q );
	return texture( echoTex3, q );
}
vec4 stateAt( vec2 p ) { return texture( stateTex, clamp( p, 0.0, 1.0 ) ); }
// Per-cell data must not be blended with its neighbours: fetch the texel under p unfiltered.
// The index is clamped in float before the conversion so far-off coordinates stay defined.
vec4 stateCell( vec2 p )
{
	vec2 size = vec2( textureSize( stateTex, 0 ) );
	return texelFetch( stateTex, ivec2( clamp( floor( p * size ), vec2( 0.0 ), size - 1.0 ) ), 0 );
}
vec4 preAt( vec2 p ) { return texture( preTex, clamp( p, 0.0, 1.0 ) ); }
vec4 preCell( vec2 p )
{
	vec2 size = vec2( textureSize( preTex, 0 ) );
	return texelFetch( preTex, ivec2( clamp( floor( p * size ), vec2( 0.0 ), size - 1.0 ) ), 0 );
}
vec4 field( vec2 p ) { return texture( maskField, clamp( p, 0.0, 1.0 ) ); }
// The mask field reconstructed by a cubic B-spline instead of bilinearly, for values that feed a
// steep curve: a bilinear read bends at every texel, and a smoothstep of it draws a straight body
// edge as a ripple at the texel size. The spline is smooth everywhere; its 4 x 4 texels are read
// as four bilinear taps placed by their weights.
vec4 fieldSmooth( vec2 p )
{
	vec2 size = vec2( textureSize( maskField, 0 ) );
	vec2 t = clamp( p, 0.0, 1.0 ) * size - 0.5;
	vec2 i = floor( t );
	vec2 f = t - i;
	vec2 f2 = f * f;
	vec2 f3 = f2 * f;
	vec2 w0 = ( 1.0 - 3.0 * f + 3.0 * f2 - f3 ) / 6.0;
	vec2 w1 = ( 4.0 - 6.0 * f2 + 3.0 * f3 ) / 6.0;
	vec2 w3 = f3 / 6.0;
	vec2 g0 = w0 + w1;
	vec2 g1 = 1.0 - g0;
	vec2 c0 = ( i - 0.5 + w1 / g0 ) / size;
	vec2 c1 = ( i + 1.5 + w3 / g1 ) / size;
	return g0.y * ( g0.x * texture( maskField, c0 ) + g1.x * texture( maskField, vec2( c1.x, c0.y ) ) )
	     + g1.y * ( g0.x * texture( maskField, vec2( c0.x, c1.y ) ) + g1.x * texture( maskField, c1 ) );
}
// The input picture at visible-image uv, premultiplied.
vec4 srcPM( vec2 p ) { return texture( inputTexture, clamp( p, 0.0, 1.0 ) * maxUV ); }
// Un-premultiplied input colour; black where there is practically no coverage.
vec3 srcRGB( vec2 p )
{
	vec4 c = srcPM( p );
	return c.a > 1e-4 ? c.rgb / c.a : vec3( 0.0 );
}

// ---- colour and compositing (premultiplied RGBA throughout) ----
float luma( vec3 c ) { return dot( c, vec3( 0.299, 0.587, 0.114 ) ); }
// A 0xRRGGBB constant as RGB 0..1.
vec3 hex( int h )
{
	return vec3( float( ( h >> 16 ) & 255 ), float( ( h >> 8 ) & 255 ), float( h & 255 ) ) / 255.0;
}
vec3 grad4( float t, vec3 a, vec3 b, vec3 c, vec3 d )
{
	t = clamp( t, 0.0, 1.0 ) * 3.0;
	if ( t < 1.0 ) return mix( a, b, t );
	if ( t < 2.0 ) return mix( b, c, t - 1.0 );
	return mix( c, d, t - 2.0 );
}
// Straight colour and coverage to premultiplied output.
vec4 outPM( vec3 c, float a )
{
	a = clamp( a, 0.0, 1.0 );
	return vec4( clamp( c, 0.0, 1.0 ) * a, a );
}
// Final guard of every effect: NaN or infinity anywhere makes the pixel transparent, and colour
// above coverage (which shows as bright fringes in the host's compositing) is cut back. The test
// looks at the exponent bits, because a compiler may fold isnan() away under fast maths.
vec4 safePM( vec4 c )
{
	uvec4 exponent = floatBitsToUint( c ) & uvec4( 0x7f800000u );
	if ( any( equal( exponent, uvec4( 0x7f800000u ) ) ) ) return vec4( 0.0 );
	c = clamp( c, 0.0, 1.0 );
	return vec4( min( c.rgb, vec3( c.a ) ), c.a );
}
vec4 over( vec4 top, vec4 under ) { return top + under * ( 1.0 - top.a ); }

// ---- body mask ----
// Full-resolution body coverage under the framework's mask parameters; the mask-field pass
// applies the same rule at low resolution.
float maskAt( vec2 p )
{
	vec4 c = srcPM( p );
	if ( Scope < 0.5 ) return 1.0;
	int m = int( Mask_Source + 0.5 );
	if ( m == 1 )
	{
		vec3 s = c.a > 1e-4 ? c.rgb / c.a : vec3( 0.0 );
		return smoothstep( Luma_Key - 0.04, Luma_Key + 0.04, luma( s ) ) * step( 1e-4, c.a );
	}
	return c.a;
}
// The largest soft-mask value a filtered read anywhere in the uv rectangle lo..hi (clamped to the
// picture) can see, never less. Exactly 0 promises that no such read finds any body. A few reads:
// the rectangle is covered by square windows of 1 to 16 blocks. Without the windows it is 1.
float softMaskMaxIn( vec2 lo, vec2 hi )
{
	ivec2 fieldSize = textureSize( maskField, 0 );
	ivec2 blocks = ( fieldSize + 7 ) / 8;
	if ( textureSize( softMaskWindows, 0 ) != ivec2( blocks.x * 5, blocks.y ) ) return 1.0;
	vec2 a = clamp( min( lo, hi ), 0.0, 1.0 ) * vec2( fieldSize );
	vec2 b = clamp( max( lo, hi ), 0.0, 1.0 ) * vec2( fieldSize );
	ivec2 b0 = clamp( ivec2( a ), ivec2( 0 ), fieldSize - 1 ) / 8;
	ivec2 b1 = clamp( ivec2( b ), ivec2( 0 ), fieldSize - 1 ) / 8;
	ivec2 span = b1 - b0 + 1;
	// The smallest window that spans the narrower side, so that side takes one read.
	int level = min( findMSB( min( span.x, span.y ) - 1 ) + 1, 4 );
	int side = 1 << level;
	ivec2 count = ( span + side - 1 ) / side;
	float most = 0.0;
	for ( int j = 0; j < count.y; ++j )
	{
		for ( int i = 0; i < count.x; ++i )
		{
			// The last window ends on the rectangle's last block; a window wider than the
			// rectangle starts on its first.
			ivec2 at = max( b0, min( b0 + ivec2( i, j ) * side, b1 - side + 1 ) );
			vec2 w = texelFetch( softMaskWindows, ivec2( level * blocks.x + at.x, at.y ), 0 ).rg;
			most = max( most, w.g > 0.5 ? w.r : 1.0 );
		}
	}
	return most;
}

// Central differences of one mask-field channel (0 r, 1 g, 2 b, 3 a), per uv unit. Every channel
// is larger inside the body, so the gradient points inward.
vec2 fieldGrad( vec2 p, int ch )
{
	vec2 e = fieldTexel * 1.5;
	int k = clamp( ch, 0, 3 );
	float gx = field( p + vec2( e.x, 0.0 ) )[ k ] - field( p - vec2( e.x, 0.0 ) )[ k ];
	float gy = field( p + vec2( 0.0, e.y ) )[ k ] - field( p - vec2( 0.0, e.y ) )[ k ];
	return vec2( gx / ( 2.0 * e.x ), gy / ( 2.0 * e.y ) );
}

// ---- silhouette relighting ----
// The soft and wide mask blurs act as an inflated height field with fine relief from the luma,
// lit by a key light with rim and specular. Normalised so a flat field keeps the colour as is.
vec3 vol3D( vec3 col, vec2 uv, float amt )
{
	if ( amt <= 0.001 ) return col;
	vec2 e = fieldTexel * 2.0;
	vec4 F = field( uv );
	vec4 Fx1 = field( uv + vec2( e.x, 0.0 ) );
	vec4 Fx0 = field( uv - vec2( e.x, 0.0 ) );
	vec4 Fy1 = field( uv + vec2( 0.0, e.y ) );
	vec4 Fy0 = field( uv - vec2( 0.0, e.y ) );
	vec2 gB = vec2( 0.65 * Fx1.b + 0.35 * Fx1.g - ( 0.65 * Fx0.b + 0.35 * Fx0.g ),
	                0.65 * Fy1.b + 0.35 * Fy1.g - ( 0.65 * Fy0.b + 0.35 * Fy0.g ) );
	// Relief from the picture only on the body.
	vec2 gL = vec2( Fx1.a - Fx0.a, Fy1.a - Fy0.a ) * step( 0.2, F.r );
	// The crisp edge gives the rim.
	vec2 gM = vec2( Fx1.r - Fx0.r, Fy1.r - Fy0.r );
	vec3 N = normalize( vec3( -( gB * 7.0 + gM * 1.2 + gL * 1.8 ), 1.0 ) );
	vec3 Ld = normalize( vec3( -0.45, 0.55, 0.7 ) );
	vec3 H = normalize( Ld + vec3( 0.0, 0.0, 1.0 ) );
	float flatD = 0.3 + Ld.z;
	float flatS = pow( H.z, 40.0 );
	float dif = ( 0.3 + clamp( dot( N, Ld ), 0.0, 1.0 ) ) / flatD;
	float rim = pow( 1.0 - clamp( N.z, 0.0, 1.0 ), 1.6 );
	float spc = max( pow( clamp( dot( N, H ), 0.0, 1.0 ), 40.0 ) - flatS, 0.0 );
	// Darker towards the outline, none deep inside.
	float ao = mix( 1.0, smoothstep( 0.0, 0.6, F.b ) * 0.45 + 0.55, step( 0.02, 1.0 - F.b ) );
	vec3 lit = col * dif * ao + ( col * 0.6 + 0.4 ) * rim * 0.7 + vec3( spc * 0.55 );
	return mix( col, lit, amt * smoothstep( 0.02, 0.25, F.r + F.g * 0.5 ) );
}
vec4 vol3DPM( vec4 pm, vec2 uv, float amt )
{
	vec3 c = pm.a > 1e-4 ? pm.rgb / pm.a : vec3( 0.0 );
	return vec4( vol3D( c, uv, amt ) * pm.a, pm.a );
}
