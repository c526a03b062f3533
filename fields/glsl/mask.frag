#version 410 core
// The mask pass: the body mask and the alpha-weighted luma of the frame input, condensed into one
// field texel from four bilinear taps at quarter-texel offsets (a cheap supersample of the input
// under the texel instead of a loop over input pixels).
//
//   maskMode 0: the body is the input's alpha
//            1: the body is where the luma is above `lumaKey` (soft over ±0.04), transparent
//               pixels excluded
//            2: the whole picture is the body
uniform sampler2D inputTexture;
uniform vec2 maxUV;       // the content's share of the input texture
uniform vec2 fieldTexel;  // one field texel in uv
uniform float maskMode;
uniform float lumaKey;
in vec2 uv;
out vec4 fragColor;

void main()
{
	// The last content texel's centre: a tap near the content's border must not blend in what
	// the host keeps beyond it.
	vec2 contentEdge = maxUV - 0.5 / vec2( textureSize( inputTexture, 0 ) );
	int mode = int( maskMode + 0.5 );
	float m = 0.0;
	float l = 0.0;
	for( int j = 0; j < 4; ++j )
	{
		vec2 sgn = vec2( ( j & 1 ) == 0 ? -1.0 : 1.0, ( j & 2 ) == 0 ? -1.0 : 1.0 );
		vec2 p = uv + sgn * fieldTexel * 0.25;
		vec4 t = texture( inputTexture, min( clamp( p, 0.0, 1.0 ) * maxUV, contentEdge ) );
		// A transparent sample has no colour to speak of: it counts as black.
		vec3 s = t.a > 0.0001 ? t.rgb / t.a : vec3( 0.0 );
		float y = 0.299 * s.r + 0.587 * s.g + 0.114 * s.b;
		if( mode == 2 )
			m += 1.0;
		else if( mode == 1 )
			m += smoothstep( lumaKey - 0.04, lumaKey + 0.04, y ) * ( t.a < 0.0001 ? 0.0 : 1.0 );
		else
			m += t.a;
		l += y * t.a;
	}
	fragColor = vec4( m * 0.25, 0.0, 0.0, l * 0.25 );
}
