#version 410 core
// The largest value of a per-texel measure over each block of 8 x 8 field texels widened by
// `radius` texels on every side: what a reader anywhere in the block can reach. Run twice,
// separably: along x, measuring each texel of `src`, into a target an eighth as wide; then along y
// over that into one an eighth as tall. g is 1 in every texel written, so a reader can tell a
// value of 0 from no field at all.
//
//   measure 1: the tracked signal's larger central difference, x or y, from the flow table (r and
//              g, kFlowMargin texels beyond the field on every side; flow_terms.frag)
//   measure 2: the value itself (r), for the pass along y
uniform sampler2D src;
uniform int measure;
uniform int radius;  // texels beyond the block on each side, along this pass's axis
out vec4 fragColor;

const int kFlowMargin = 4;  // as in flow_terms.frag

float measureAt( ivec2 p )
{
	if ( measure == 1 )
	{
		vec2 d = texelFetch( src, p + kFlowMargin, 0 ).rg;
		return max( abs( d.x ), abs( d.y ) );
	}
	return texelFetch( src, p, 0 ).r;
}

void main()
{
	ivec2 p = ivec2( gl_FragCoord.xy );
	// The field's own texels: the flow table's margin holds no difference the field lacks.
	ivec2 size = textureSize( src, 0 ) - ( measure == 1 ? 2 * kFlowMargin : 0 );
	bool alongX = measure != 2;
	int block = alongX ? p.x : p.y;
	int first = max( block * 8 - radius, 0 );
	int last = min( block * 8 + 7 + radius, ( alongX ? size.x : size.y ) - 1 );
	float most = 0.0;
	for ( int i = first; i <= last; ++i )
		most = max( most, measureAt( alongX ? ivec2( i, p.y ) : ivec2( p.x, i ) ) );
	fragColor = vec4( most, 1.0, 0.0, 0.0 );
}
