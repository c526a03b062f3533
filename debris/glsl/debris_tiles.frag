// Which pieces can touch each tile of the output: one texel per tile, 24 pieces per channel as
// the bits of a whole number (exact in a float up to 2^24). The rendering pass then visits only
// the pieces listed for its tile instead of all 96 at every pixel.
uniform sampler2D s0Tex;
uniform sampler2D s1Tex;
uniform sampler2D s2Tex;
uniform sampler2D s3Tex;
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
		vec4 s1 = texelFetch( s1Tex, ivec2( i, 0 ), 0 );
		if ( s1.x <= 0.0 ) continue;
		vec4 s0 = texelFetch( s0Tex, ivec2( i, 0 ), 0 );
		vec4 s2 = texelFetch( s2Tex, ivec2( i, 0 ), 0 );
		vec4 s3 = texelFetch( s3Tex, ivec2( i, 0 ), 0 );
		PieceView v = ViewPiece( s0, s2, s3 );
		vec2 nearest = clamp( v.centre, loP, hiP );
		bool touches = distance( nearest, v.centre ) <= v.reach;
		if ( !touches && CastsFloorShadow( s0, s1 ) && lo.y < kFloorShadowBand )
			touches = abs( clamp( v.centre.x, loP.x, hiP.x ) - v.centre.x ) <= FloorShadowReach( v );
		if ( touches ) bits[i / 24] |= 1u << uint( i % 24 );
	}
	fragColor = vec4( float( bits[0] ), float( bits[1] ), float( bits[2] ), float( bits[3] ) );
}
