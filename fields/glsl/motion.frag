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
	vec4 p = texture( prevTex, uv );
	float thr = mix( 0.14, 0.012, sens );
	float raw = smoothstep( thr, 2.5 * thr + 0.02, abs( lc - p.b ) ) * warm;
	float nb = 0.25 * ( texture( prevTex, uv + vec2( fieldTexel.x, 0.0 ) ).r +
	                    texture( prevTex, uv - vec2( fieldTexel.x, 0.0 ) ).r +
	                    texture( prevTex, uv + vec2( 0.0, fieldTexel.y ) ).r +
	                    texture( prevTex, uv - vec2( 0.0, fieldTexel.y ) ).r );
	// Trails spread into their neighbours and fade; they never stick.
	float hist = max( raw, mix( p.r, nb, 0.5 ) * decay );
	fragColor = vec4( hist, raw, lc, 1.0 );
}
