#version 410 core
// The mask prefilter: the mask and the alpha-weighted luma of each 2 × 2 block of the frame
// input's content, for the mask pass where a field texel spans four input pixels or more on both
// axes. Block (i, j) holds the pixels 2i and 2i + 1 of rows 2j and 2j + 1; one bilinear tap at
// the corner they share averages the four, and the mask and luma are taken of that mean exactly
// as the mask pass takes them of each of its own taps (mask_value.glsl). The mask pass then weighs
// blocks, a quarter of the reads it would make over the pixels.
uniform sampler2D inputTexture;
uniform vec2 maxUV;  // the content's share of the input texture
out vec2 fragColor;

void main()
{
	vec2 pixels = vec2( textureSize( inputTexture, 0 ) );
	vec2 corner = floor( gl_FragCoord.xy ) * 2.0 + 1.0;
	// A block across the content's last column (or row) holds that column alone, and the blocks
	// beyond the content repeat it: nothing the host keeps beyond the content is blended in.
	vec2 contentEdge = maxUV - 0.5 / pixels;
	fragColor = maskAndLuma( texture( inputTexture, min( corner / pixels, contentEdge ) ) );
}
