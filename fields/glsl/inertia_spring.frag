#version 410 core
// The body's inertia, third step: the window's vertical half, the body's velocity from the
// window's flow, and a damped spring driven by the body's acceleration, which gives the
// displacement the output stage applies. One draw writes both targets:
//
//   spring (attachment 0): rg displacement (uv, within ±0.08), ba spring velocity (uv per second)
//   motion (attachment 1): rg the body's velocity around the cell (uv per second), b how sure
//                          the flow is there (0..1)
//
// The window (sigma 16 cells, a quarter of the picture's width) sees the whole outline of a body
// from all sides, so its flow is the movement of the body, not the slide along one edge that a
// small window sees, and neighbouring cells read the same movement: the body lags and overshoots
// as one piece. Both targets are carried along with the body: last frame's values are read where
// the body was a frame ago, so a cell the body sweeps into inherits the body's spring instead of
// starting one of its own, and the acceleration is the body's, not that of an edge passing a
// fixed spot.
uniform sampler2D structureTex;  // the cells' sums after the window's horizontal half
uniform sampler2D changeTex;
uniform sampler2D springTex;     // last frame's spring
uniform sampler2D motionTex;     // last frame's motion
uniform vec2 fieldTexel;
uniform float dt;
uniform float warm;  // 0 while the mask field's history is not trustworthy yet
in vec2 uv;
layout( location = 0 ) out vec4 springOut;
layout( location = 1 ) out vec4 motionOut;

void main()
{
	// Every tap of the window lies on a cell's centre, so it is fetched unfiltered.
	ivec2 here = ivec2( gl_FragCoord.xy );
	int lastRow = textureSize( structureTex, 0 ).y - 1;
	vec4 S = vec4( 0.0 );
	vec3 T = vec3( 0.0 );
	for ( int j = -48; j <= 48; ++j )
	{
		float w = exp( -float( j * j ) / 512.0 ) / 40.1061;
		ivec2 q = ivec2( here.x, clamp( here.y + j, 0, lastRow ) );
		S += w * texelFetch( structureTex, q, 0 );
		T += w * texelFetch( changeTex, q, 0 ).rgb;
	}

	// Lucas-Kanade over the window, regularised so a window that sees one straight edge only does
	// not slide along it; in field texels per frame.
	float tr = S.x + S.z;
	float lambda = 0.001 * tr + 1e-9;
	float det = ( S.x + lambda ) * ( S.z + lambda ) - S.y * S.y;
	vec2 flow = -vec2( ( S.z + lambda ) * T.x - S.y * T.y, ( S.x + lambda ) * T.y - S.y * T.x ) / max( det, 1e-18 );
	// Only where the window sees an outline; that fades out far beyond any displacement's reach.
	// And only where the flow explains the change: a shift accounts for nearly all of it, while a
	// cut or a jump of the picture (a host looping its clip) changes far more than any shift the
	// slopes can read. That is not motion, and drives nothing.
	float explained = ( -dot( flow, T.xy ) + 1e-10 ) / ( T.z + 1e-10 );
	float sure = smoothstep( 2e-7, 2e-6, tr ) * smoothstep( 0.4, 0.7, explained ) * warm;
	vec2 velocity = clamp( flow * fieldTexel / dt, vec2( -4.0 ), vec2( 4.0 ) ) * sure;

	vec2 from = uv - velocity * dt;
	vec4 before = texture( motionTex, from );
	vec4 spring = texture( springTex, from );
	// Where the flow was not sure last frame there was no velocity to change from.
	vec2 acc = clamp( ( velocity - before.rg ) / dt, vec2( -6.0 ), vec2( 6.0 ) ) * min( sure, before.b );

	// A damped spring (about 1.6 Hz, damping ratio 0.35, so it overshoots visibly) driven against
	// the acceleration: the content lags behind the body. Semi-implicit Euler: velocity first,
	// then the position with the new velocity. The user's Inertia scales the result where it is
	// applied, so the spring itself does not depend on it.
	const float kappa = 101.0;
	float damping = 2.0 * 0.35 * sqrt( kappa );
	vec2 sv = spring.ba + ( -kappa * spring.rg - damping * spring.ba - 3.0 * acc ) * dt;
	vec2 D = clamp( spring.rg + sv * dt, vec2( -0.08 ), vec2( 0.08 ) );

	// Every later frame reads these back: a value that is not finite would stay and spread, so it
	// becomes 0 (at rest) here. The exponent bits are tested, not isnan, which an optimising
	// compiler may assume false.
	vec4 springNow = vec4( D, sv ) * warm;
	vec4 motionNow = vec4( velocity, sure, 0.0 );
	const uvec4 kExponent = uvec4( 0x7f800000u );
	springOut = mix( springNow, vec4( 0.0 ), equal( floatBitsToUint( springNow ) & kExponent, kExponent ) );
	motionOut = mix( motionNow, vec4( 0.0 ), equal( floatBitsToUint( motionNow ) & kExponent, kExponent ) );
}
