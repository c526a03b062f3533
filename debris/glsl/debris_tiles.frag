// Which pieces can touch each tile of the output: one texel per tile, 24 pieces per channel as
// the bits of a whole number (exact in a float up to 2^24). The rendering pass then visits only
// the pieces listed for its tile instead of all 96 at every pixel.
uniform float aspect;
uniform vec2 tileGrid;  // tiles across and up the output
in vec2 uv;
out vec4 fragColor;

void main()
{
	// The tile's rectangle in uv, a hair larger so rounding never drops a pixel on its border.
	vec2 tile = floor( gl_FragCoord.xy );
	vec2 lo = tile / tileGrid - 0.0001;
	vec2 hi = ( tile + 1.0 ) / tileGrid + 0.0001;
	vec2 loP = vec2( lo.x * aspect, lo.y ), hiP = vec2( hi.x * aspect, hi.y );

	uint bits[4] = uint[4]( 0u, 0u, 0u, 0u );
	for ( int i = 0; i < 96; ++i )
	{
		vec4 r0 = PieceRow( i, 0 );
		vec2 centre = r0.xy;
		bool touches = distance( clamp( centre, loP, hiP ), centre ) <= r0.z;
		if ( !touches && lo.y < kFloorShadowBand && PieceRow( i, 6 ).y > 0.0 )
			touches = abs( clamp( centre.x, loP.x, hiP.x ) - centre.x ) <= FloorShadowReach( PieceRow( i, 1 ).w );
		if ( touches ) bits[i / 24] |= 1u << uint( i % 24 );
	}
	fragColor = vec4( float( bits[0] ), float( bits[1] ), float( bits[2] ), float( bits[3] ) );
}
