#version 410 core
// The body physics field. One draw writes both targets: the spring velocity (attachment 0) and
// the physics field (attachment 1).
//
//   physics field:   rg body velocity (uv per second), ba spring displacement (uv, within ±0.08)
//   spring velocity: rg spring velocity (uv per second), b soft mask, a luma of the frame that
//                    wrote it, so the next frame has the previous picture for the time derivative
uniform sampler2D fieldTex;   // this frame's smoothed mask field
uniform sampler2D physTex;    // last frame's physics field
uniform sampler2D physVTex;   // last frame's spring velocity, soft mask and luma
uniform sampler2D flowTex;    // the flow window's terms, kFlowMargin texels beyond the field (flow_terms)
uniform sampler2D structureTex;  // per 8 x 8 texels: r the largest signal difference in reach, g 1
uniform vec2 fieldTexel;
uniform float dt;
uniform float warm;     // 0 while the history is not trustworthy yet
uniform float inertia;  // the Inertia parameter, 0..2
in vec2 uv;
layout( location = 0 ) out vec4 springOut;
layout( location = 1 ) out vec4 physicsOut;

const int kFlowMargin = 4;  // as in flow_terms.frag

void main()
{
	vec2 e = fieldTexel;
	// All three are field-sized: this texel's own values, fetched unfiltered.
	ivec2 here = ivec2( gl_FragCoord.xy );
	vec4 F = texelFetch( fieldTex, here, 0 );
	vec4 Pp = texelFetch( physTex, here, 0 );
	vec4 Vp = texelFetch( physVTex, here, 0 );

	// Lucas-Kanade over a 5 x 5 window with Gaussian weights. The flow only counts where the
	// window's trace reaches 20 (confidence below). The trace is at most the weights' sum (10.85)
	// times the largest squared gradient, so where the block's largest signal difference keeps
	// that below 20 the window cannot matter and is left out: its loop then ends after one masked
	// round (a software rasteriser runs both sides of an if, and a loop's body at least once, but
	// no round after the one in which every texel of a block has left); its sums stay 0, which
	// gives the same velocity.
	vec2 structure = texelFetch( structureTex, here / 8, 0 ).rg;
	float largest = structure.r + 1e-6;  // rounding of the filtered reads
	float traceBound = 10.9 * largest * largest * ( 0.25 / ( e.x * e.x ) + 0.25 / ( e.y * e.y ) );
	int lastRow = structure.g > 0.5 && traceBound < 19.9 ? -3 : 2;
	// The taps lie 1.5 field texels apart; the flow table is laid out in field texels, shifted by
	// its margin. Its differences span two texels.
	vec2 tableTexel = 1.0 / vec2( textureSize( flowTex, 0 ) );
	vec2 centre = ( gl_FragCoord.xy + float( kFlowMargin ) ) * tableTexel;
	float Sxx = 0.0, Sxy = 0.0, Syy = 0.0, Sxt = 0.0, Syt = 0.0;
	for ( int j = -2; j <= lastRow; ++j )
	{
		for ( int i = -2; i <= 2; ++i )
		{
			vec3 terms = texture( flowTex, centre + vec2( float( i ), float( j ) ) * 1.5 * tableTexel ).rgb;
			vec2 g = terms.rg / ( 2.0 * e );
			float t = terms.b / dt;
			float w = exp( -float( i * i + j * j ) * 0.25 );
			Sxx += g.x * g.x * w;
			Sxy += g.x * g.y * w;
			Syy += g.y * g.y * w;
			Sxt += g.x * t * w;
			Syt += g.y * t * w;
		}
	}

	// Regularised so a flat or one-dimensional window stays finite instead of exploding.
	float tr = Sxx + Syy;
	float lambda = 0.02 * tr + 0.001;
	float det = ( Sxx + lambda ) * ( Syy + lambda ) - Sxy * Sxy;
	vec2 vn = -vec2( ( Syy + lambda ) * Sxt - Sxy * Syt, ( Sxx + lambda ) * Syt - Sxy * Sxt ) / max( det, 0.000001 );
	vn = clamp( vn, vec2( -4.0 ), vec2( 4.0 ) );
	// Keying and sensor noise is not motion.
	vn *= smoothstep( 0.03, 0.09, length( vn ) );

	// Flow counts only where there is structure to track.
	float confidence = smoothstep( 20.0, 200.0, tr ) * warm;

	// Spread from eight neighbours; those inside the body weigh more, so limbs move as a whole.
	vec2 neighbourSum = vec2( 0.0 );
	float weightSum = 0.0;
	for ( int n = 0; n < 8; ++n )
	{
		float a = 6.2831853 * float( n ) / 8.0;
		vec2 q = uv + vec2( cos( a ), sin( a ) ) * e * 2.5;
		float w = 0.3 + texture( fieldTex, q ).g;
		neighbourSum += texture( physTex, q ).rg * w;
		weightSum += w;
	}
	vec2 neighbours = neighbourSum / max( weightSum, 0.000001 );

	// The body keeps its velocity longer than empty space does.
	float inside = smoothstep( 0.3, 0.7, F.g );
	float keep = exp( -dt * mix( 4.0, 1.5, inside ) );
	vec2 vel = mix( mix( neighbours, Pp.rg, 0.35 ) * keep, vn, 0.6 * confidence ) * warm;
	vec2 acc = clamp( ( vel - Pp.rg ) / dt, vec2( -6.0 ), vec2( 6.0 ) );

	// A damped spring (about 1.6 Hz, damping ratio 0.35, so it overshoots visibly) driven against
	// the acceleration: the content lags behind the body. Semi-implicit Euler: velocity first,
	// then the position with the new velocity.
	const float kappa = 101.0;
	float damping = 2.0 * 0.35 * sqrt( kappa );
	vec2 sv = Vp.rg + ( -kappa * Pp.ba - damping * Vp.rg - 3.0 * inertia * acc ) * dt;
	vec2 D = clamp( Pp.ba + sv * dt, vec2( -0.08 ), vec2( 0.08 ) );

	// Every later frame reads these back: a value that is not finite would stay and spread, so it
	// becomes 0 (at rest) here. The exponent bits are tested, not isnan, which an optimising
	// compiler may assume false.
	vec4 spring = vec4( sv * warm, F.g, F.a );
	vec4 physics = vec4( vel, D * warm );
	const uvec4 kExponent = uvec4( 0x7f800000u );
	springOut = mix( spring, vec4( 0.0 ), equal( floatBitsToUint( spring ) & kExponent, kExponent ) );
	physicsOut = mix( physics, vec4( 0.0 ), equal( floatBitsToUint( physics ) & kExponent, kExponent ) );
}
