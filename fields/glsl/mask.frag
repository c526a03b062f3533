#version 410 core
// The mask pass: the body mask and the alpha-weighted luma of the frame input, condensed into one
// field texel as a tent-weighted mean of the input pixels within one texel of its centre. Every
// input pixel counts, and the tent leaves the field smooth enough that a straight edge stays
// straight when effects read it back with a smooth reconstruction and push it through a steep
// curve; a plain mean over the texel alone leaves a hard step that no read can draw straight.
// A bilinear tap half-way between two pixel centres averages both, so 2n taps a side spread
// evenly over the tent's two texels cover 4n pixels: n = 2 up to 4 pixels a texel, more for
// larger outputs; at exactly 2 pixels a texel, two taps a side split between pixel pairs. From
// four pixels a texel on both axes the mask pass reads the mask prefilter's blocks instead
// (mask_blocks.frag); the mask and luma of a sample come from mask_value.glsl.
uniform sampler2D inputTexture;
uniform vec2 maxUV;       // the content's share of the input texture
uniform vec2 fieldTexel;  // one field texel in uv
in vec2 uv;
out vec4 fragColor;

// Where each of `taps` taps along an axis sits, in texels from the centre (-1..1), and its weight.
// At exactly two pixels a texel, four taps would each land on one of the four pixels under the
// tent (weights ¼, ¾, ¾, ¼); two bilinear taps split ¼ : ¾ between those pixels give the same
// mean for a quarter of the reads wherever the mask is linear in the pixels (not the luma key).
vec2 tapOnAxis( int i, int taps, bool paired )
{
	if( paired ) return vec2( i == 0 ? -0.375 : 0.375, 1.0 );
	float u = ( float( i ) + 0.5 ) / float( taps ) * 2.0 - 1.0;
	return vec2( u, 1.0 - abs( u ) );
}

void main()
{
	// The last content texel's centre: a tap near the content's border must not blend in what
	// the host keeps beyond it.
	vec2 contentEdge = maxUV - 0.5 / vec2( textureSize( inputTexture, 0 ) );
	bool lumaKeyed = maskIsLumaKeyed();
	vec2 texelPixels = vec2( textureSize( inputTexture, 0 ) ) * maxUV * fieldTexel;
	// The luma key is not linear in the colour, so it keeps one tap a pixel.
	bvec2 paired = lessThan( abs( texelPixels - 2.0 ), vec2( lumaKeyed ? 0.0 : 0.001 ) );
	ivec2 taps = 2 * clamp( ivec2( ceil( texelPixels * 0.5 - 0.001 ) ), ivec2( 2 ), ivec2( 8 ) );
	taps = ivec2( paired.x ? 2 : taps.x, paired.y ? 2 : taps.y );
	float m = 0.0;
	float l = 0.0;
	float weights = 0.0;
	for( int j = 0; j < taps.y; ++j )
	{
		for( int i = 0; i < taps.x; ++i )
		{
			// Offset from the texel centre in texels, -1..1, and its tent weight.
			vec2 x = tapOnAxis( i, taps.x, paired.x );
			vec2 y = tapOnAxis( j, taps.y, paired.y );
			float w = x.y * y.y;
			vec2 p = uv + vec2( x.x, y.x ) * fieldTexel;
			vec2 taken = maskAndLuma( texture( inputTexture, min( clamp( p, 0.0, 1.0 ) * maxUV, contentEdge ) ) );
			m += w * taken.x;
			l += w * taken.y;
			weights += w;
		}
	}
	fragColor = vec4( m / weights, 0.0, 0.0, l / weights );
}
