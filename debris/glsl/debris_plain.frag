// The debris rendering where no piece reaches: the effect image alone, clamped to a valid
// premultiplied colour as the full rendering would leave it with nothing to composite.
uniform sampler2D fxTex;
in vec2 uv;
out vec4 fragColor;

void main()
{
	vec4 f = texture( fxTex, uv );
	float a = clamp( f.a, 0.0, 1.0 );
	fragColor = vec4( clamp( f.rgb, vec3( 0.0 ), vec3( a ) ), a );
}
