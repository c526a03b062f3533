#version 410 core
// The soft-mask windows, in two draws of this program.
//
//   level -1: block maxima. For each block of 8 x 8 field texels, the largest soft mask (g of
//             `src`, the mask field) over the block widened by the one texel a filtered read
//             also touches; one texel per block.
//   level 0: window maxima over those (`src`, r). The target holds five levels side by side,
//             each as wide as the blocks: texel (bx, by) of level k is the largest value over
//             the 2^k x 2^k blocks starting at (bx, by), clipped to the field.
//
// g is 1 in every texel written, so a reader can tell a value of 0 from no field at all.
uniform sampler2D src;
uniform int level;
out vec4 fragColor;

void main()
{
	ivec2 p = ivec2( gl_FragCoord.xy );
	ivec2 size = textureSize( src, 0 );
	float most = 0.0;
	if ( level < 0 )
	{
		ivec2 first = max( p * 8 - 1, ivec2( 0 ) );
		ivec2 last = min( p * 8 + 8, size - 1 );
		for ( int y = first.y; y <= last.y; ++y )
			for ( int x = first.x; x <= last.x; ++x )
				most = max( most, texelFetch( src, ivec2( x, y ), 0 ).g );
	}
	else
	{
		int k = p.x / size.x;
		ivec2 first = ivec2( p.x - k * size.x, p.y );
		ivec2 last = min( first + ( 1 << k ) - 1, size - 1 );
		for ( int y = first.y; y <= last.y; ++y )
			for ( int x = first.x; x <= last.x; ++x )
				most = max( most, texelFetch( src, ivec2( x, y ), 0 ).r );
	}
	fragColor = vec4( most, 1.0, 0.0, 0.0 );
}
