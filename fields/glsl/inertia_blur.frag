#version 410 core
// The body's inertia, second step: the horizontal half of the wide Gaussian window over both of
// the cells' sums (sigma 16 cells, 97 taps, weights adding up to 1). The vertical half is taken
// where the sums are used. Taps beyond the border repeat the edge cell.
uniform sampler2D structureTex;
uniform sampler2D changeTex;
layout( location = 0 ) out vec4 structureOut;
layout( location = 1 ) out vec4 changeOut;

void main()
{
	// Every tap lies on a cell's centre, so it is fetched unfiltered.
	ivec2 here = ivec2( gl_FragCoord.xy );
	int lastColumn = textureSize( structureTex, 0 ).x - 1;
	vec4 structure = vec4( 0.0 );
	vec4 change = vec4( 0.0 );
	for ( int i = -48; i <= 48; ++i )
	{
		float w = exp( -float( i * i ) / 512.0 ) / 40.1061;
		ivec2 q = ivec2( clamp( here.x + i, 0, lastColumn ), here.y );
		structure += w * texelFetch( structureTex, q, 0 );
		change += w * texelFetch( changeTex, q, 0 );
	}
	structureOut = structure;
	changeOut = change;
}
