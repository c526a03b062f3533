// The piece table pass: one texel per piece and table row (96 x 10). Everything about a piece
// that is the same for every pixel is worked out here once, instead of at every pixel it covers.
uniform sampler2D s0Tex;
uniform sampler2D s1Tex;
uniform sampler2D s2Tex;
uniform sampler2D s3Tex;
uniform sampler2D atlasTex;  // this frame's atlas
uniform float aspect;
uniform float lastDt;
uniform float ptime;
in vec2 uv;
out vec4 fragColor;

const float kCameraDistance = 2.0;  // about two frame heights from the performer
const vec3 kKeyLight = vec3( -0.4472, 0.6202, 0.6202 );

vec3 unpm( vec4 c, vec3 d )
{
	return c.a > 0.001 ? c.rgb / c.a : d;
}

// The rendering skips a piece at a pixel where its final coverage is at most 0.001. These
// bounds say how far from the centre that can fail, so the piece is listed only for tiles it can
// still touch: a soft, grown or fading piece reaches far less far than its plain reach.

// An upper bound of a shape's coverage, twinkle, halo and gas spread included, at any point at
// least `rho` from the centre in the piece's local units; it never grows with `rho`.
float ShapeCoverageBound( float rho, float stretchLen, float sparkLen, float gasDivisor, float twinkle )
{
	if ( mShape == 0 ) return rho < 0.94 ? 1.0 : 0.0;   // the outline's radius is at most 0.72 + 0.14 + 0.08
	if ( mShape == 1 ) return rho < 0.82 ? 1.0 : 0.0;   // the polygon lies within its circumcircle
	if ( mShape == 2 ) return rho < 1.086 ? 1.0 : 0.0;  // half-width at most 0.42, length at most 1
	if ( mShape == 3 ) return rho < stretchLen ? 1.0 : 0.0;
	if ( mShape == 4 )
	{
		// Each lobe on its own, its centre at most 0.45 from the piece's.
		float a = max( rho - 0.45, 0.0 ), b = max( rho - 0.4, 0.0 );
		return 0.32 * ( exp( -2.2 * rho * rho ) + 0.7 * exp( -3.0 * a * a ) + 0.6 * exp( -3.5 * b * b ) ) / gasDivisor;
	}
	if ( mShape == 5 )
	{
		// Off the axes one of |l.x|, |l.y| is at least rho / sqrt(2).
		float arms = max( exp( -15.5 * rho ), exp( -0.75 * rho * rho ) );
		return ( exp( -14.0 * rho * rho ) + arms ) * twinkle + 0.18 / ( 1.0 + 10.0 * rho * rho );
	}
	if ( mShape == 6 ) return twinkle * exp( -6.0 * max( rho * rho - sparkLen * sparkLen, 0.0 ) );  // across the streak
	if ( mShape == 7 ) return rho < 1.0 ? 1.0 : 0.0;
	return rho < 0.99 ? 1.0 : 0.0;  // a square of half-side 0.7
}

// How far from the (fluttered) centre, in aspect space, the piece's final coverage can exceed
// 0.001: the shape and the end-of-life blob, through the fades that multiply them.
float CoverageReach( float speed, float sz, float blurLen, float endB, float endFactor, float gasDivisor, float twinkle )
{
	// Drops and sparks measure in the drawn size; the others are squeezed along their motion by
	// the blur, which shrinks local distances by at most 1 + blurLen.
	bool unsqueezed = mShape == 3 || mShape == 6;
	float unit = unsqueezed ? sz : sz * ( 1.0 + blurLen );
	float stretchLen = 1.0 + 8.0 * mStretch * speed + blurLen;
	float sparkLen = 1.0 + 14.0 * mStretch * speed + blurLen;
	const float kLimit = 0.0009;  // a little under the rendering's 0.001, against rounding
	float lo = 0.0, hi = 8.0 + ( mShape == 3 ? stretchLen : mShape == 6 ? sparkLen : 0.0 );
	for ( int k = 0; k < 18; ++k )
	{
		float rho = 0.5 * ( lo + hi );
		float bound = ( ShapeCoverageBound( rho, stretchLen, sparkLen, gasDivisor, twinkle )
		                + 0.2975 * endB * exp( -1.6 * rho * rho ) ) * endFactor;
		if ( bound <= kLimit ) hi = rho;
		else lo = rho;
	}
	return hi * unit;
}

void main()
{
	int i = int( gl_FragCoord.x );
	int row = int( gl_FragCoord.y );
	float fi = float( i );
	vec4 s0 = texelFetch( s0Tex, ivec2( i, 0 ), 0 );
	vec4 s1 = texelFetch( s1Tex, ivec2( i, 0 ), 0 );
	vec4 s2 = texelFetch( s2Tex, ivec2( i, 0 ), 0 );
	vec4 s3 = texelFetch( s3Tex, ivec2( i, 0 ), 0 );
	float life = s1.x, z = s3.x;

	// Perspective: nearer is bigger.
	vec2 C = vec2( aspect * 0.5, 0.5 );
	float persp = kCameraDistance / max( kCameraDistance + z, 0.35 );
	vec2 centre = C + ( vec2( s0.x * aspect, s0.y ) - C ) * persp;
	vec2 vel = vec2( s0.z * aspect, s0.w ) * persp;
	float speed = length( vel );
	float sz0 = s2.x * persp;
	float reach = sz0 * ( 1.0 + 8.0 * mStretch * speed ) * ( 1.0 + mExpand ) * 1.7 + 0.2 * mFlutA + 1.5 * speed * lastDt;

	float age = ( 1.0 - life ) * mLife;
	float ph = s2.y;
	float endB = 1.0 - smoothstep( 0.0, 0.5, life );  // the last half of life melts into a blur
	float sz = sz0 * ( 1.0 + mExpand * ( 1.0 - life ) ) * ( 1.0 + 0.35 * endB );
	float flutterX = mFlutA / max( mFlutW, 0.001 ) * sin( mFlutW * age + ph ) * persp;
	float blurLen = 0.5 * speed * lastDt / max( sz, 0.0001 );  // one frame of shutter

	float angle = s1.z + ( mFlutW > 0.0 ? 0.7 * sin( mFlutW * age + 1.3 * ph ) : 0.0 );
	float tilt = s3.z + ( mFlutW > 0.0 ? 0.9 * sin( 0.7 * mFlutW * age + ph ) : 0.0 );
	float ct = cos( tilt );
	// Edge-on pieces are foreshortened; leaves glide mostly face-on.
	float fore = max( abs( ct ), mShape == 2 ? 0.38 : 0.2 );
	float ca = cos( angle ), sa = sin( angle );
	vec3 n = normalize( vec3( ca * sin( tilt ), sa * sin( tilt ), ct ) );
	float dif = abs( dot( n, kKeyLight ) );
	float backside = ct < 0.0 ? 0.62 : 1.0;
	bool shiny = mShape == 1 || mShape == 8;  // drops (3) have their own highlight
	float highlight = shiny ? 0.8 * pow( max( dot( reflect( -kKeyLight, n ), vec3( 0.0, 0.0, 1.0 ) ), 0.0 ), 40.0 ) : 0.0;
	float nearFloor = exp( -10.0 * max( s0.y - 0.03, 0.0 ) );

	// Digital pieces blink out in 18 % of the fifteenths of a second.
	bool digital = mShape < 0 || mShape > 7;
	bool shown = life > 0.0 && !( digital && h21( vec2( fi, floor( 15.0 * ptime ) ) ) < 0.18 );
	// A living piece low enough casts a soft contact shadow into the bottom of the picture.
	float hgt = s0.y - 0.03;
	float shadow = life >= 0.001 && hgt < 0.2 ? exp( -12.0 * max( hgt, 0.0 ) ) * 0.5 : 0.0;

	float dof = clamp( 0.35 * abs( z ), 0.0, 0.6 );
	float fade = ( 1.0 - 0.35 * dof ) * smoothstep( 0.0, 0.3, life ) / ( 1.0 + 0.3 * blurLen );
	float tint = ( 0.72 + 0.56 * fract( 3.17 * ph ) ) * ( z > 0.0 ? 1.0 - clamp( 0.18 * z, 0.0, 0.45 ) : 1.0 );

	vec4 shapeValues = vec4( 0.0 );
	vec3 colour = vec3( 0.0 );
	vec4 cellCentre = texture( atlasTex, ( vec2( float( i % 12 ), float( i / 12 ) ) + 0.5 ) / kAtlasCells );
	if ( mShape == 3 )
		colour = unpm( cellCentre, vec3( 0.6 ) );
	else if ( mShape == 4 )
	{
		float rot = age * ( 0.6 + 0.4 * fract( ph ) );  // three soft lobes rolling around each other
		shapeValues = vec4( 0.45 * vec2( cos( ph + rot ), sin( ph + rot ) ),
		                    0.4 * vec2( cos( 1.7 * ph - rot ), sin( 1.7 * ph - rot ) ) );
	}
	else if ( mShape == 5 )
	{
		float tw = 0.55 + 0.45 * sin( ptime * ( 14.0 + 10.0 * fract( ph ) ) + 5.0 * ph );
		shapeValues.x = mix( 1.0, tw, mTwinkle );
		colour = 1.6 * mix( unpm( cellCentre, vec3( 1.0 ) ), vec3( 1.0 ), 0.35 );
	}
	else if ( mShape == 6 )
	{
		shapeValues.x = mix( 1.0, 0.7 + 0.3 * sin( 30.0 * ptime + 7.0 * ph ), mTwinkle );
		// Sparks cool from white to orange to red.
		float cool = smoothstep( 0.0, 1.0, age / max( mLife, 0.001 ) );
		vec3 hot = 1.8 * mix( unpm( cellCentre, vec3( 1.0, 0.7, 0.3 ) ), vec3( 1.0, 0.95, 0.8 ), 0.4 );
		colour = mix( hot, vec3( 1.0, 0.35, 0.08 ), 0.6 * cool );
	}
	else if ( mShape == 7 )
		colour = unpm( cellCentre, vec3( 0.7 ) ) * ( 0.8 + 0.4 * h21( vec2( fi, 3.0 ) ) );
	float grown = 1.0 + mExpand * ( 1.0 - life );
	float gasDivisor = grown * grown;  // a gas keeps its mass over a bigger area
	float endFactor = ( 1.0 - 0.85 * endB ) * fade;  // what the coverage is finally multiplied by
	// The piece's own units at a point: l = localSpace * ( point - localCentre ). Pieces on the
	// grid sit at their cell's centre; the others flutter and, but for drops and sparks (which
	// stretch their own way), are squeezed along their motion by one frame of shutter.
	vec2 localCentre = centre + vec2( flutterX, 0.0 );
	mat2 squeeze = mat2( 1.0 );
	if ( speed > 0.0001 && mShape != 3 && mShape != 6 )
	{
		vec2 e = vel / speed;
		squeeze -= outerProduct( e, e ) * ( 1.0 - 1.0 / ( 1.0 + blurLen ) );
	}
	if ( mQuant > 0.5 )
	{
		float q = max( sz, 0.004 );
		localCentre = ( floor( centre / q ) + 0.5 ) * q;
		squeeze = mat2( 1.0 );
	}
	mat2 localSpace = mat2( ca, -sa, sa, ca ) * squeeze / sz;

	float drawnReach = mQuant > 0.5 ? reach : min( reach, CoverageReach( speed, sz, blurLen, endB, endFactor,
	                                                                     gasDivisor, shapeValues.x ) + abs( flutterX ) );

	vec4 rows[kTableRows] = vec4[kTableRows](
		vec4( centre, shown ? drawnReach : -1.0, 1.0 / fore ),
		vec4( vel, speed, sz0 ),
		vec4( sz, blurLen, highlight, z ),
		vec4( flutterX, localCentre, fore ),
		vec4( n, dif ),
		vec4( backside, endB, ph, nearFloor ),
		vec4( reach, shadow, fade, tint ),
		shapeValues,
		vec4( colour, gasDivisor ),
		vec4( localSpace[0], localSpace[1] ) );
	fragColor = rows[row];
}
