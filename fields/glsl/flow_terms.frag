#version 410 core
// The terms of the physics pass's flow window, one texel per field texel and kFlowMargin texels
// more beyond every border, where the window's filtered reads still reach:
//   r  the tracked signal at the texel to the right minus at the one to the left
//   g  the same, above minus below
//   b  the signal now minus last frame's
// Field texels beyond the border repeat the edge texel, as the field's filtered reads do. Filtering
// is linear, so one filtered read of these terms gives what six filtered reads of the signals
// gave (the two differences and the time derivative at the read's position): the window
// reads one texel per tap instead of six.
uniform sampler2D fieldTex;  // this frame's smoothed mask field
uniform sampler2D physVTex;  // last frame's spring velocity: b soft mask, a luma of that frame
out vec4 fragColor;

const int kFlowMargin = 4;  // physics.frag and block_max.frag read the same layout

ivec2 lastTexel;

// The tracked signal: mostly the soft mask, with some luma for texture inside the body.
float signalNow( ivec2 p )
{
	vec4 f = texelFetch( fieldTex, clamp( p, ivec2( 0 ), lastTexel ), 0 );
	return 0.75 * f.g + 0.25 * f.a;
}

void main()
{
	lastTexel = textureSize( fieldTex, 0 ) - 1;
	ivec2 p = ivec2( gl_FragCoord.xy ) - kFlowMargin;
	vec4 v = texelFetch( physVTex, clamp( p, ivec2( 0 ), lastTexel ), 0 );
	float before = 0.75 * v.b + 0.25 * v.a;
	fragColor = vec4( signalNow( p + ivec2( 1, 0 ) ) - signalNow( p - ivec2( 1, 0 ) ),
	                  signalNow( p + ivec2( 0, 1 ) ) - signalNow( p - ivec2( 0, 1 ) ),
	                  signalNow( p ) - before, 0.0 );
}
