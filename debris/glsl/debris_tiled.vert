#version 410 core
// The vertex stage of the debris rendering: two triangles per output tile, from the vertex number
// alone. Each tile is drawn by the program its list suits, the full rendering where pieces can
// reach it and a plain copy of the effect image where none can, and collapses to nothing in the
// other draw, so every pixel is drawn exactly once.
uniform sampler2D tileTex;  // the pieces that can reach each tile
uniform vec2 tileGrid;      // tiles across and up the output (the last ones may be partly outside)
uniform int tileColumns;
uniform int listedTiles;    // 1: draw the tiles with pieces, 0: the tiles without
out vec2 uv;
flat out uvec4 tileWords;

const vec2 kCorners[6] = vec2[6]( vec2( 0.0, 0.0 ), vec2( 1.0, 0.0 ), vec2( 0.0, 1.0 ),
                                  vec2( 0.0, 1.0 ), vec2( 1.0, 0.0 ), vec2( 1.0, 1.0 ) );

void main()
{
	int number = gl_VertexID / 6;
	ivec2 tile = ivec2( number % tileColumns, number / tileColumns );
	uvec4 words = uvec4( texelFetch( tileTex, tile, 0 ) );
	bool listed = words != uvec4( 0u );
	uv = min( ( vec2( tile ) + kCorners[gl_VertexID % 6] ) / tileGrid, vec2( 1.0 ) );
	tileWords = words;
	// A tile for the other draw: all its corners on one point outside the view, so no area.
	gl_Position = listed == ( listedTiles == 1 ) ? vec4( uv * 2.0 - 1.0, 0.0, 1.0 ) : vec4( 2.0, 2.0, 0.0, 1.0 );
}
