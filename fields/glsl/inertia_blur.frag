#version 410 core
// The body's inertia, second step: the horizontal half of the wide Gaussian window over both of
// the cells' sums (sigma 16 cells, 97 taps, weights adding up to 1). The vertical half is taken
// where the sums are used. Taps beyond the border repeat the edge cell.
uniform sampler2D structureTex;
uniform sampler2D changeTex;
in vec2 uv;
layout( location = 0 ) out vec4 structureOut;
layout( location = 1 ) out vec4 changeOut;

void main()
{
	vec2 cellTexel = 1.0 / vec2( textureSize( structureTex, 0 ) );
	vec4 structure = vec4( 0.0 );
	vec4 change = vec4( 0.0 );
	for ( int i = -48; i <= 48; ++i )
	{
		float w = exp( -float( i * i ) / 512.0 ) / 40.1061;
		vec2 q = uv + vec2( float( i ) * cellTexel.x, 0.0 );
		structure += w * texture( structureTex, q );
		change += w * texture( changeTex, q );
	}
	structureOut = structure;
	changeOut = change;
}
