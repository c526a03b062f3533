#version 410 core
// One axis of the two separable mask blurs, both kernels in one pass. The horizontal pass
// (`passIndex` 0) blurs the mask in r into g and b; the vertical pass (`passIndex` 1) blurs those
// along the other axis. r (mask) and a (luma) pass through unchanged.
//
//   small: 9 taps, weight exp( -i² / 8 ), one texel apart (sigma 2 texels)
//   large: 15 taps, weight exp( -i² / 32 ), three texels apart (sigma about 12 texels without a
//          45-tap kernel)
// Taps beyond the border repeat the edge texel (the field textures clamp to edge).
uniform sampler2D src;
uniform vec2 dir;         // one field texel along the blurred axis
uniform float passIndex;
in vec2 uv;
out vec4 fragColor;

void main()
{
	vec4 c = texture( src, uv );
	bool horizontal = passIndex < 0.5;

	float small = 0.0;
	float smallWeights = 0.0;
	for( int i = -4; i <= 4; ++i )
	{
		float w = exp( -float( i * i ) / 8.0 );
		vec4 s = texture( src, uv + dir * float( i ) );
		small += w * ( horizontal ? s.r : s.g );
		smallWeights += w;
	}

	float large = 0.0;
	float largeWeights = 0.0;
	for( int i = -7; i <= 7; ++i )
	{
		float w = exp( -float( i * i ) / 32.0 );
		vec4 s = texture( src, uv + dir * float( 3 * i ) );
		large += w * ( horizontal ? s.r : s.b );
		largeWeights += w;
	}

	fragColor = vec4( c.r, small / smallWeights, large / largeWeights, c.a );
}
