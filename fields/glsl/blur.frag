#version 410 core
// One axis of the two separable mask blurs, both kernels in one pass. The horizontal pass
// (`passIndex` 0) blurs the mask in r into g and b; the vertical pass (`passIndex` 1) blurs those
// along the other axis. r (mask) and a (luma) pass through unchanged.
//
//   small: 9 taps, weight exp( -i² / 8 ), one texel apart (sigma 2 texels)
//   large: 15 taps, weight exp( -i² / 32 ), three texels apart (sigma about 12 texels without a
//          45-tap kernel)
// Every tap lies on a texel centre, so it is fetched unfiltered; taps beyond the border repeat
// the edge texel.
uniform sampler2D src;
uniform float passIndex;
out vec4 fragColor;

void main()
{
	ivec2 size = textureSize( src, 0 );
	ivec2 here = ivec2( gl_FragCoord.xy );
	bool horizontal = passIndex < 0.5;
	ivec2 axis = horizontal ? ivec2( 1, 0 ) : ivec2( 0, 1 );
	vec4 c = texelFetch( src, here, 0 );

	float small = 0.0;
	float smallWeights = 0.0;
	for( int i = -4; i <= 4; ++i )
	{
		float w = exp( -float( i * i ) / 8.0 );
		vec4 s = texelFetch( src, clamp( here + axis * i, ivec2( 0 ), size - 1 ), 0 );
		small += w * ( horizontal ? s.r : s.g );
		smallWeights += w;
	}

	float large = 0.0;
	float largeWeights = 0.0;
	for( int i = -7; i <= 7; ++i )
	{
		float w = exp( -float( i * i ) / 32.0 );
		vec4 s = texelFetch( src, clamp( here + axis * ( 3 * i ), ivec2( 0 ), size - 1 ), 0 );
		large += w * ( horizontal ? s.r : s.b );
		largeWeights += w;
	}

	fragColor = vec4( c.r, small / smallWeights, large / largeWeights, c.a );
}
