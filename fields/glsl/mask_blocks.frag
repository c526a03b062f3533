#version 410 core
// The mask pass from the mask prefilter's blocks of 2 × 2 input pixels, where a field texel spans
// four input pixels or more on both axes: the same tent-weighted mean of the mask and the luma
// as the mask pass over the pixels (mask.frag), with every block within one texel of the texel's
// centre weighted by the tent at the block's centre. Two neighbouring blocks along an axis are
// read by one bilinear tap placed at the ratio of their weights, so each tap reads 2 × 2 blocks:
// 2 × 2 taps a texel at 1920 × 1080, 4 × 4 at 3840 × 2160 (PAIRS, when defined, is the number
// of taps a side). At whole numbers of pixels a texel the blocks' centres are where the taps over
// the pixels fall, with the same weights; in between, the tent is sampled exactly where fixed taps
// could only approximate it.
uniform sampler2D blocks;     // mask in r, alpha-weighted luma in g
uniform vec2 contentPixels;   // the frame input's content, in pixels
uniform vec2 fieldTexel;      // one field texel in uv
in vec2 uv;
out vec4 fragColor;

// The tap for the blocks `k` and `k + 1` along one axis, in blocks (block k's centre is at k),
// and its weight: the tent's weights at both centres summed. `centre` is the texel's centre and
// `reach` one texel, in blocks. The tap is clamped to the content's blocks: a block beyond the
// content lends its weight to the edge block, as a tap over the pixels clamped to the content's
// edge did. A pair beyond the tent weighs nothing and reads the block it starts on.
vec2 pairTap( int k, float centre, float reach, float lastBlock )
{
	float a = max( 0.0, 1.0 - abs( float( k ) - centre ) / reach );
	float b = max( 0.0, 1.0 - abs( float( k + 1 ) - centre ) / reach );
	return vec2( clamp( float( k ) + b / max( a + b, 1e-6 ), 0.0, lastBlock ), a + b );
}

void main()
{
	vec2 blockUV = 1.0 / vec2( textureSize( blocks, 0 ) );
	vec2 lastBlock = ceil( contentPixels * 0.5 ) - 1.0;
	vec2 reach = contentPixels * fieldTexel * 0.5;
	vec2 centre = uv * contentPixels * 0.5 - 0.5;
	// The blocks strictly inside the tent, taken in pairs from the first.
	ivec2 first = ivec2( floor( centre - reach ) ) + 1;
#ifdef PAIRS
	// A program made for the number of pairs the widest tent of this size holds unrolls its loops;
	// between whole ratios a texel may need a pair fewer, which then weighs nothing.
	const ivec2 pairs = ivec2( PAIRS );
#else
	ivec2 pairs = ( ivec2( ceil( centre + reach ) ) - first + 1 ) / 2;
#endif
	float m = 0.0;
	float l = 0.0;
	float weights = 0.0;
	for( int j = 0; j < pairs.y; ++j )
	{
		vec2 y = pairTap( first.y + 2 * j, centre.y, reach.y, lastBlock.y );
		for( int i = 0; i < pairs.x; ++i )
		{
			vec2 x = pairTap( first.x + 2 * i, centre.x, reach.x, lastBlock.x );
			float w = x.y * y.y;
			vec2 block = texture( blocks, ( vec2( x.x, y.x ) + 0.5 ) * blockUV ).rg;
			m += w * block.x;
			l += w * block.y;
			weights += w;
		}
	}
	fragColor = vec4( m / weights, 0.0, 0.0, l / weights );
}
