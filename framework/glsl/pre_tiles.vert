#version 410 core
// The pre-pass in tiles: one square point per tile of its target, from the vertex number alone.
// The effect has marked each tile that may need its full work. The marked tiles are drawn with
// the full program and the others with the light one, each tile in one of the two draws, so every
// pixel is drawn exactly once. A software rasteriser runs both sides of every branch of a program
// but shades only the pixels a primitive covers, so the light tiles never pay for the full work.
uniform sampler2D workTiles;  // r 1 where the tile needs the full work
uniform vec2 preTexel;        // one pixel of the target in uv
uniform vec2 maxUV;
uniform float tileSide;       // in pixels (the last tiles may be partly outside)
uniform int tileColumns;
uniform int fullTiles;        // 1: draw the marked tiles, 0: the others
flat out vec4 tileRect;       // the tile's pixels: from xy up to (not including) zw
out vec2 i_uv;                // the tile's centre, for effect code that reads it

void main()
{
	ivec2 tile = ivec2( gl_VertexID % tileColumns, gl_VertexID / tileColumns );
	bool marked = texelFetch( workTiles, tile, 0 ).r > 0.5;
	vec2 size = floor( 1.0 / preTexel + 0.5 );
	vec2 lo = vec2( tile ) * tileSide;
	tileRect = vec4( lo, min( lo + tileSide, size ) );
	// A point whose centre lies outside the target is dropped, so a tile that sticks out is drawn
	// moved inside; the pixels of its neighbours it then covers are discarded by the fragments.
	vec2 centre = min( lo + 0.5 * tileSide, max( size - 0.5 * tileSide, 0.5 * size ) );
	i_uv = centre * preTexel * maxUV;
	gl_PointSize = tileSide;
	// A tile for the other draw: outside the target, so dropped.
	gl_Position = marked == ( fullTiles == 1 ) ? vec4( centre * preTexel * 2.0 - 1.0, 0.0, 1.0 )
	                                           : vec4( 2.0, 2.0, 0.0, 1.0 );
}
