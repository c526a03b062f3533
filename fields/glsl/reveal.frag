#version 410 core
// The reveal field at the stabilised input's resolution, kept in two 8-bit channels:
//   r  motion history,  g  raw motion of this frame
// A texel counts as moving once at least three texels of its 3 × 3 neighbourhood changed (fully
// at five), so single noisy pixels never reveal anything.
uniform sampler2D curTex;   // this frame's stabilised input
uniform sampler2D prevTex;  // last frame's stabilised input
uniform sampler2D histTex;  // last frame's reveal field
uniform vec2 texel;         // one texel of these textures in uv
uniform float thr;          // the change that counts
uniform float decay;        // history kept per frame
uniform float warm;         // 0 while either history is not trustworthy: no new motion
in vec2 uv;
out vec4 fragColor;

float luma( vec3 c ) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

float rawAt( vec2 q )
{
	vec4 c = texture( curTex, q );
	vec4 p = texture( prevTex, q );
	float change = max( abs( luma( c.rgb ) - luma( p.rgb ) ), 0.8 * abs( c.a - p.a ) );
	return change >= thr ? 1.0 : 0.0;
}

void main()
{
	float n = 0.0;
	for( int y = -1; y <= 1; ++y )
		for( int x = -1; x <= 1; ++x )
			n += rawAt( uv + vec2( float( x ), float( y ) ) * texel );
	float raw = smoothstep( 2.5, 5.0, n ) * warm;
	float hb = 0.5 * texture( histTex, uv ).r +
	           0.125 * ( texture( histTex, uv + vec2( 2.0 * texel.x, 0.0 ) ).r +
	                     texture( histTex, uv - vec2( 2.0 * texel.x, 0.0 ) ).r +
	                     texture( histTex, uv + vec2( 0.0, 2.0 * texel.y ) ).r +
	                     texture( histTex, uv - vec2( 0.0, 2.0 * texel.y ) ).r );
	// The field keeps 8 bits. Rounded to the nearest step, a faded value x would stay put
	// wherever x × (1 − decay) is below half a step (at decay 0.99 anything up to 50/255), and a
	// picture that once moved would keep part of the effect for ever. Rounding the fade down makes
	// every trail reach zero.
	float h = max( raw, floor( hb * decay * 255.0 ) / 255.0 );
	fragColor = vec4( h, raw, 0.0, 1.0 );
}
