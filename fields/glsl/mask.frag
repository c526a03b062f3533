#version 410 core
// The mask pass: the body mask and the alpha-weighted luma of the frame input, condensed into one
// field texel as a tent-weighted mean of the input pixels within one texel of its centre. Every
// input pixel counts, and the tent leaves the field smooth enough that a straight edge stays
// straight when effects read it back with a smooth reconstruction and push it through a steep
// curve; a plain mean over the texel alone leaves a hard step that no read can draw straight.
// A bilinear tap half-way between two pixel centres averages both, so 2n taps a side spread
// evenly over the tent's two texels cover 4n pixels: n = 2 up to 4 pixels a texel, more for
// larger outputs.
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
	// The mode is the same for every texel, but a software rasteriser runs both sides of an if
	// for every tap; a loop no texel enters is skipped, so the luma key's extra work sits in one.
	int lumaKeyRuns = mode == 1 ? 1 : 0;
	float alphaMask = mode == 2 ? 0.0 : 1.0;  // how much of the mask is the alpha
	vec2 texelPixels = vec2( textureSize( inputTexture, 0 ) ) * maxUV * fieldTexel;
	ivec2 taps = 2 * clamp( ivec2( ceil( texelPixels * 0.5 - 0.001 ) ), ivec2( 2 ), ivec2( 8 ) );
	float m = 0.0;
	float l = 0.0;
	float weights = 0.0;
	for( int j = 0; j < taps.y; ++j )
	{
		for( int i = 0; i < taps.x; ++i )
		{
			// Offset from the texel centre in texels, -1..1, and its tent weight.
			vec2 u = ( vec2( i, j ) + 0.5 ) / vec2( taps ) * 2.0 - 1.0;
			float w = ( 1.0 - abs( u.x ) ) * ( 1.0 - abs( u.y ) );
			vec2 p = uv + u * fieldTexel;
			vec4 t = texture( inputTexture, min( clamp( p, 0.0, 1.0 ) * maxUV, contentEdge ) );
			// The luma of the colour times the alpha is the luma of the premultiplied colour. A
			// transparent sample has no colour to speak of: it counts as black.
			bool covered = t.a > 0.0001;
			float lumaAlpha = covered ? 0.299 * t.r + 0.587 * t.g + 0.114 * t.b : 0.0;
			float mask = mix( 1.0, t.a, alphaMask );
			for( int k = 0; k < lumaKeyRuns; ++k )
				mask = covered ? smoothstep( lumaKey - 0.04, lumaKey + 0.04, lumaAlpha / t.a ) : 0.0;
			m += w * mask;
			l += w * lumaAlpha;
			weights += w;
		}
	}
	fragColor = vec4( m / weights, 0.0, 0.0, l / weights );
}
