#version 410 core
// The motion field at the field resolution:
//   r  motion history: this frame's motion, or the faded history diffused into its neighbours
//   g  raw motion of this frame
//   b  luma of the frame input under this texel, kept for the next frame's comparison
//   a  1
uniform sampler2D inputTexture;  // the frame input
uniform sampler2D prevTex;       // last frame's motion field
uniform vec2 maxUV;
uniform vec2 fieldTexel;
uniform float sens;   // Motion_Sens: 0 needs a large luma change, 1 a small one
uniform float decay;  // history kept per frame
uniform float warm;   // 0 while the stored luma is not trustworthy: no raw motion
in vec2 uv;
out vec4 fragColor;

// Premultiplied luma of the frame input at field position p. The lookup stops at the last
// content texel's centre, so nothing the host keeps beyond the content is blended in.
float luma( vec2 p )
{
	vec2 contentEdge = maxUV - 0.5 / vec2( textureSize( inputTexture, 0 ) );
	vec3 c = texture( inputTexture, min( clamp( p, 0.0, 1.0 ) * maxUV, contentEdge ) ).rgb;
	return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

void main()
{
	vec2 q = fieldTexel * 0.25;
	float lc = 0.25 * ( luma( uv + vec2( -q.x, -q.y ) ) + luma( uv + vec2( q.x, -q.y ) ) +
	                    luma( uv + vec2( -q.x, q.y ) ) + luma( uv + vec2( q.x, q.y ) ) );
	// Last frame's field on texel centres, fetched unfiltered; the border repeats the edge.
	ivec2 here = ivec2( gl_FragCoord.xy );
	ivec2 last = textureSize( prevTex, 0 ) - 1;
	vec4 p = texelFetch( prevTex, here, 0 );
	float thr = mix( 0.14, 0.012, sens );
	float raw = smoothstep( thr, 2.5 * thr + 0.02, abs( lc - p.b ) ) * warm;
	float nb = 0.25 * ( texelFetch( prevTex, min( here + ivec2( 1, 0 ), last ), 0 ).r +
	                    texelFetch( prevTex, max( here - ivec2( 1, 0 ), ivec2( 0 ) ), 0 ).r +
	                    texelFetch( prevTex, min( here + ivec2( 0, 1 ), last ), 0 ).r +
	                    texelFetch( prevTex, max( here - ivec2( 0, 1 ), ivec2( 0 ) ), 0 ).r );
	// Trails spread into their neighbours and fade; they never stick.
	float hist = max( raw, mix( p.r, nb, 0.5 ) * decay );
	fragColor = vec4( hist, raw, lc, 1.0 );
}
