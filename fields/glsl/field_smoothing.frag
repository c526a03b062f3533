#version 410 core
// Temporal smoothing of the finished raw mask field, all four channels. Small differences follow
// at the rate `amin` per frame, which calms a flickering key; a difference above 0.35 is taken at
// once, so a body that really moves is never dragged behind.
uniform sampler2D curTex;   // this frame's raw field
uniform sampler2D prevTex;  // last frame's smoothed field
uniform float amin;         // the least share of the new value per frame
uniform float warm;         // 0 while the history is not trustworthy: pass the raw field through
in vec2 uv;
out vec4 fragColor;

void main()
{
	vec4 c = texture( curTex, uv );
	vec4 p = texture( prevTex, uv );
	vec4 a = clamp( amin + smoothstep( vec4( 0.06 ), vec4( 0.35 ), abs( c - p ) ), 0.0, 1.0 );
	fragColor = warm > 0.5 ? mix( p, c, a ) : c;
}
