// Shared by the debris passes. Joined after the version line and before each pass's text.

// Every random decision of the debris is this hash of the piece number, the frame seed and fixed
// offsets, so a piece's fate is reproducible frame by frame.
float h21( vec2 p )
{
	p = fract( p * vec2( 123.34, 456.21 ) );
	p += dot( p, p + 45.32 );
	return fract( p.x * p.y );
}

// The atlas holds one 32 x 32 cell per piece, twelve to a row from the bottom left.
const vec2 kAtlasCells = vec2( 12.0, 8.0 );

// Whether a pixel (its centre, from the view's corner) is one of a rendering tile's own: a tile
// moved inside the view also covers pixels of its neighbours.
bool TileOwns( vec4 rect, vec2 pixel )
{
	return all( greaterThanEqual( pixel, rect.xy ) ) && all( lessThan( pixel, rect.zw ) );
}
