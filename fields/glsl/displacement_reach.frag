#version 410 core
// How much spring displacement the output stage's inertia low-pass can reach from a block of
// 8 x 8 field texels: the largest displacement length held by any field texel within `radius`
// texels of the block. Run twice, separably: along x from the physics field (displacement in ba)
// into a target an eighth as wide, then along y from that into one an eighth as tall. g is 1 in
// every texel written, so a reader can tell a reach of 0 from no reach field at all.
uniform sampler2D src;
uniform int axis;    // 0: along x, reading the physics field; 1: along y, reading the x pass
uniform int radius;  // texels beyond the block on each side
out vec4 fragColor;

void main()
{
	ivec2 p = ivec2( gl_FragCoord.xy );
	ivec2 size = textureSize( src, 0 );
	bool alongX = axis == 0;
	int block = alongX ? p.x : p.y;
	int first = max( block * 8 - radius, 0 );
	int last = min( block * 8 + 7 + radius, ( alongX ? size.x : size.y ) - 1 );
	float most = 0.0;
	for ( int i = first; i <= last; ++i )
	{
		vec4 t = texelFetch( src, alongX ? ivec2( i, p.y ) : ivec2( p.x, i ), 0 );
		most = max( most, alongX ? length( t.ba ) : t.r );
	}
	fragColor = vec4( most, 1.0, 0.0, 0.0 );
}
