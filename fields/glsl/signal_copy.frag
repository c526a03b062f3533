#version 410 core
// The two channels of the mask field the physics pass tracks (g soft mask, a luma), copied texel
// for texel into a two-channel float target. The flow window reads them 125 times per texel, and
// a filtered read of two float channels costs much less than one of four half-float channels
// while giving the same values.
uniform sampler2D fieldTex;  // this frame's smoothed mask field
out vec4 fragColor;

void main()
{
	fragColor = vec4( texelFetch( fieldTex, ivec2( gl_FragCoord.xy ), 0 ).ga, 0.0, 0.0 );
}
