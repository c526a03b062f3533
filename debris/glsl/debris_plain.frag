// The debris rendering where no piece reaches: the effect image alone, clamped to a valid
// premultiplied colour as the full rendering would leave it with nothing to composite.
uniform sampler2D fxTex;
uniform vec2 viewOrigin;  // the output's first pixel in the framebuffer
uniform vec2 viewSize;
flat in vec4 tileRect;
out vec4 fragColor;

void main()
{
	vec2 pixel = gl_FragCoord.xy - viewOrigin;
	if ( !TileOwns( tileRect, pixel ) ) discard;
	vec4 f = texture( fxTex, pixel / viewSize );
	float a = clamp( f.a, 0.0, 1.0 );
	fragColor = vec4( clamp( f.rgb, vec3( 0.0 ), vec3( a ) ), a );
}
