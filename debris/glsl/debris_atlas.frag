// The debris atlas: every newborn piece's cell takes a snapshot of the effect image around its
// birth point (a square of half-size `size` frame heights, undistorted); the other cells keep
// their picture.
uniform sampler2D fxTex;
uniform sampler2D prevAtlas;
uniform sampler2D s0Tex;  // the state just written
uniform sampler2D s2Tex;
uniform float aspect;
in vec2 uv;
out vec4 fragColor;

void main()
{
	vec2 cell = floor( uv * kAtlasCells );
	int i = int( kAtlasCells.x * cell.y + cell.x );
	vec4 s2 = texelFetch( s2Tex, ivec2( i, 0 ), 0 );
	if ( s2.b < 0.5 )
	{
		fragColor = texelFetch( prevAtlas, ivec2( gl_FragCoord.xy ), 0 );
		return;
	}
	vec2 loc = fract( uv * kAtlasCells ) * 2.0 - 1.0;
	vec2 position = texelFetch( s0Tex, ivec2( i, 0 ), 0 ).xy;
	fragColor = texture( fxTex, position + loc * s2.x * vec2( 1.0 / aspect, 1.0 ) );
}
