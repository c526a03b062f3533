#version 410 core
// Window maxima over a field of block maxima, for reach tests over any rectangle in a few reads.
// The target holds five levels side by side, each as wide as `blocks`: texel (bx, by) of level k
// is the largest value over the 2^k x 2^k blocks starting at (bx, by), clipped to the field.
// g is 1 in every texel written, so a reader can tell a value of 0 from no field at all.
uniform sampler2D blocks;
out vec4 fragColor;

void main()
{
	ivec2 p = ivec2( gl_FragCoord.xy );
	ivec2 size = textureSize( blocks, 0 );
	int level = p.x / size.x;
	ivec2 first = ivec2( p.x - level * size.x, p.y );
	ivec2 last = min( first + ( 1 << level ) - 1, size - 1 );
	float most = 0.0;
	for ( int y = first.y; y <= last.y; ++y )
		for ( int x = first.x; x <= last.x; ++x )
			most = max( most, texelFetch( blocks, ivec2( x, y ), 0 ).r );
	fragColor = vec4( most, 1.0, 0.0, 0.0 );
}
