#version 410 core
// The input stabilisation: a temporal smoothing of the input's alpha edges. The copy covers the
// whole allocated input texture, so later passes keep applying the input's maxUV to it.
// Texels beyond the content (outside maxUV) repeat the content's edge: when the copy is smaller
// than the input, its texels do not line up with the content's border, and a filtered lookup
// near the border must not pull in whatever the host keeps beyond it.
// When the copy has the input's size its texels are the input's, so each is read unfiltered
// (TEXEL_ALIGNED, the cheaper read, with the same values); a filtered read serves smaller copies.
// Small alpha flicker follows at the rate `amin`; an alpha change above 0.45 passes at once.
// Where the alpha has (almost) vanished the colour it last had is kept, so a fading edge never
// darkens. Output premultiplied.
uniform sampler2D inputTexture;  // the host's input
uniform sampler2D prevTex;       // last frame's stabilised input
uniform vec2 maxUV;              // the content's share of the input texture
uniform float amin;              // the least share of the new alpha per frame
uniform float warm;              // 0 while the history is not trustworthy: take the input's alpha
in vec2 uv;
out vec4 fragColor;

void main()
{
#ifdef TEXEL_ALIGNED
	ivec2 lastContent = ivec2( maxUV * vec2( textureSize( inputTexture, 0 ) ) + 0.5 ) - 1;
	vec4 c = texelFetch( inputTexture, min( ivec2( gl_FragCoord.xy ), lastContent ), 0 );
	vec4 p = texelFetch( prevTex, ivec2( gl_FragCoord.xy ), 0 );
#else
	vec2 contentEdge = maxUV - 0.5 / vec2( textureSize( inputTexture, 0 ) );
	vec4 c = texture( inputTexture, min( uv, contentEdge ) );
	vec4 p = texture( prevTex, uv );
#endif
	float k = clamp( amin + smoothstep( 0.1, 0.45, abs( c.a - p.a ) ), 0.0, 1.0 );
	float alpha = warm > 0.5 ? mix( p.a, c.a, k ) : c.a;
	// The input's colour, or where its alpha has (almost) vanished the one last kept: one
	// division for both, since a software rasteriser would run both sides of an if.
	vec4 kept = c.a > 0.02 ? c : p;
	vec3 rgb = kept.a > 0.001 ? kept.rgb / kept.a : vec3( 0.0 );
	fragColor = vec4( rgb * alpha, alpha );
}
