#version 410 core
// The displacement reach, in two draws of this program.
//
//   stage 0: for each block of 8 x 8 field texels, the largest spring displacement (the length
//            of the physics field's ba) in the block; one texel per block.
//   stage 1: for each block, the largest of those over the blocks within `reachBlocks` of it
//            along x and y: what a pixel in the block can reach.
//
// g is 1 in every texel written, so a reader can tell a value of 0 from no field at all.
uniform sampler2D src;
uniform int stage;
uniform ivec2 reachBlocks;
out vec4 fragColor;

void main()
{
	ivec2 p = ivec2( gl_FragCoord.xy );
	ivec2 size = textureSize( src, 0 );
	float most = 0.0;
	if ( stage == 0 )
	{
		ivec2 last = min( p * 8 + 7, size - 1 );
		for ( int y = p.y * 8; y <= last.y; ++y )
			for ( int x = p.x * 8; x <= last.x; ++x )
				most = max( most, length( texelFetch( src, ivec2( x, y ), 0 ).ba ) );
	}
	else
	{
		ivec2 first = max( p - reachBlocks, ivec2( 0 ) );
		ivec2 last = min( p + reachBlocks, size - 1 );
		for ( int y = first.y; y <= last.y; ++y )
			for ( int x = first.x; x <= last.x; ++x )
				most = max( most, texelFetch( src, ivec2( x, y ), 0 ).r );
	}
	fragColor = vec4( most, 1.0, 0.0, 0.0 );
}
