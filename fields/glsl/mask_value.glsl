// The body mask and the alpha-weighted luma of one sample of the frame input (premultiplied): what
// the mask pass weighs into a field texel, sample by sample or, from 1920 × 1080 on, block by block
// from the mask prefilter. Both must take a sample alike, so they share this text.
//
//   maskMode 0: the body is the input's alpha
//            1: the body is where the luma is above `lumaKey` (soft over ±0.04), transparent
//               pixels excluded
//            2: the whole picture is the body
uniform float maskMode;
uniform float lumaKey;

bool maskIsLumaKeyed() { return int( maskMode + 0.5 ) == 1; }

// x: the mask, y: the luma weighted by the alpha.
vec2 maskAndLuma( vec4 t )
{
	int mode = int( maskMode + 0.5 );
	float alphaMask = mode == 2 ? 0.0 : 1.0;  // how much of the mask is the alpha
	// The luma of the colour times the alpha is the luma of the premultiplied colour. A
	// transparent sample has no colour to speak of: it counts as black.
	bool covered = t.a > 0.0001;
	float lumaAlpha = covered ? 0.299 * t.r + 0.587 * t.g + 0.114 * t.b : 0.0;
	float mask = mix( 1.0, t.a, alphaMask );
	if( mode == 1 )
		mask = covered ? smoothstep( lumaKey - 0.04, lumaKey + 0.04, lumaAlpha / t.a ) : 0.0;
	return vec2( mask, lumaAlpha );
}
