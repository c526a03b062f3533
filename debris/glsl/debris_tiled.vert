#version 410 core
// The vertex stage of the debris rendering: one square point per output tile, from the vertex
// number alone. A point is rasterised as the square it is, where two triangles would shade the
// pixel blocks along their shared diagonal twice. Each tile is drawn by the program its list
// suits, the full rendering where pieces can reach it and a plain copy of the effect image where
// none can, and is left out of the other draw, so every pixel is drawn exactly once.
uniform sampler2D tileTex;  // the pieces that can reach each tile
uniform vec2 viewSize;      // the output in pixels
uniform float tileSide;     // in pixels (the last tiles may be partly outside)
uniform int tileColumns;
uniform int listedTiles;    // 1: draw the tiles with pieces, 0: the tiles without
flat out uvec4 tileWords;
flat out vec4 tileRect;     // the tile's pixels within the view: from xy up to (not including) zw

void main()
{
	int number = gl_VertexID;
	ivec2 tile = ivec2( number % tileColumns, number / tileColumns );
	uvec4 words = uvec4( texelFetch( tileTex, tile, 0 ) );
	bool listed = words != uvec4( 0u );
	tileWords = words;
	vec2 lo = vec2( tile ) * tileSide;
	tileRect = vec4( lo, min( lo + tileSide, viewSize ) );
	// A point whose centre lies outside the view is dropped, so a tile that sticks out is drawn
	// moved inside; the pixels of its neighbours it then covers are discarded by the fragments.
	vec2 centre = min( lo + 0.5 * tileSide, max( viewSize - 0.5 * tileSide, 0.5 * viewSize ) );
	gl_PointSize = tileSide;
	// A tile for the other draw: outside the view, so dropped.
	gl_Position = listed == ( listedTiles == 1 ) ? vec4( centre / viewSize * 2.0 - 1.0, 0.0, 1.0 )
	                                             : vec4( 2.0, 2.0, 0.0, 1.0 );
}
