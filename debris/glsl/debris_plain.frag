// The debris rendering where no piece reaches: the effect image alone, clamped to a valid
// premultiplied colour as the full rendering would leave it with nothing to composite. When the
// effect image has the output's size (TEXEL_ALIGNED) each pixel is its texel, read unfiltered:
// the same value for less work. A smaller effect image is scaled up by a filtered read.
uniform sampler2D fxTex;
uniform vec2 viewOrigin;  // the output's first pixel in the framebuffer
uniform vec2 viewSize;
flat in vec4 tileRect;
out vec4 fragColor;

void main()
{
	vec2 pixel = gl_FragCoord.xy - viewOrigin;
	if ( !TileOwns( tileRect, pixel ) ) discard;
#ifdef TEXEL_ALIGNED
	vec4 f = texelFetch( fxTex, ivec2( pixel ), 0 );
#else
	vec4 f = texture( fxTex, pixel / viewSize );
#endif
	float a = clamp( f.a, 0.0, 1.0 );
	fragColor = vec4( clamp( f.rgb, vec3( 0.0 ), vec3( a ) ), a );
}
