#version 410 core
// The body's inertia, first step: per cell of the inertia grid, the sums a flow estimate over a
// wide window needs, taken from the mask field's large blur (smooth enough that a body moving
// several texels a frame still reads as a small shift of its slopes):
//
//   structure (attachment 0): r Bx², g Bx By, b By², a the soft mask
//   change    (attachment 1): r Bx Bt, g By Bt, b Bt²
//
// B is the large blur, Bx and By its slopes per texel (of this frame and the last, averaged), Bt
// its change since last frame; each the mean of 4 x 4 samples over the cell. The grid covers the picture exactly, so samples are
// placed by uv rather than by texel.
uniform sampler2D fieldTex;   // this frame's mask field: g soft mask, b large blur
uniform sampler2D beforeTex;  // last frame's mask field
layout( location = 0 ) out vec4 structureOut;
layout( location = 1 ) out vec4 changeOut;

void main()
{
	vec2 texel = 1.0 / vec2( textureSize( fieldTex, 0 ) );
	// One cell in uv: the grid has a cell per 8 x 8 field texels, the last one partial.
	vec2 cellTexel = 1.0 / ceil( vec2( textureSize( fieldTex, 0 ) ) / 8.0 );
	vec2 origin = floor( gl_FragCoord.xy ) * cellTexel;
	vec4 structure = vec4( 0.0 );
	vec3 change = vec3( 0.0 );
	for ( int j = 0; j < 4; ++j )
	{
		for ( int i = 0; i < 4; ++i )
		{
			vec2 q = origin + ( vec2( float( i ), float( j ) ) + 0.5 ) * cellTexel * 0.25;
			vec2 F = texture( fieldTex, q ).gb;
			vec2 dx = vec2( texel.x, 0.0 ), dy = vec2( 0.0, texel.y );
			// The slopes of both frames, averaged: the flow of a shift of several texels then
			// stays close to the shift, where the slopes of one frame alone read it short.
			vec2 slope = 0.25 * vec2( texture( fieldTex, q + dx ).b - texture( fieldTex, q - dx ).b
			                              + texture( beforeTex, q + dx ).b - texture( beforeTex, q - dx ).b,
			                          texture( fieldTex, q + dy ).b - texture( fieldTex, q - dy ).b
			                              + texture( beforeTex, q + dy ).b - texture( beforeTex, q - dy ).b );
			float t = F.y - texture( beforeTex, q ).b;
			structure += vec4( slope.x * slope.x, slope.x * slope.y, slope.y * slope.y, F.x );
			change += vec3( slope * t, t * t );
		}
	}
	structureOut = structure / 16.0;
	changeOut = vec4( change / 16.0, 0.0 );
}
