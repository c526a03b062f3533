
// The framework's entry point around the effect: choose the input position the effect sees
// (generic inertia), run the effect, then post-process its premultiplied result (Studio 3D,
// motion reveal, brand). Each block is removed at compile time when its switch is 0.

void main()
{
	// Visible-image uv of the pixel, never displaced.
	vec2 uv0 = i_uv / maxUV;
	fxUV = i_uv;
	fxUV0 = i_uv;

#if FX_GENERIC_INERTIA
	{
		// Low-pass the spring displacement over a small round disc (9 golden-angle taps, centre
		// weighted twice) so the body moves as one piece. The result is cut to 0 below 0.0015, so
		// where the reach field says no displacement within the disc's reach comes near that, the
		// nine reads are skipped: the answer is 0 either way. A loop that no pixel of a block
		// enters is skipped by a software rasteriser; both sides of a branch would be run.
		ivec2 fieldSize = textureSize( physField, 0 );
		ivec2 block = clamp( ivec2( uv0 * vec2( fieldSize ) ), ivec2( 0 ), fieldSize - 1 ) / 8;
		vec2 reach = texelFetch( displacementReach, block, 0 ).rg;
		int taps = reach.g > 0.5 && reach.r < 0.0014 ? 0 : 9;
		vec2 sum = vec2( 0.0 );
		for ( int k = 0; k < taps; ++k )
		{
			float angle = 2.39996 * float( k );
			float r = k == 0 ? 0.0 : 0.04 * sqrt( float( k ) / 8.0 );
			vec2 o = vec2( cos( angle ) * r * resolution.y / resolution.x, sin( angle ) * r );
			sum += inertiaD( uv0 + o ) * ( k == 0 ? 2.0 : 1.0 );
		}
		vec2 Dm = sum / 10.0;
		float dl = length( Dm );
		// Even a broken physics field cannot move the effect further than this.
		if ( dl > 0.02 ) Dm *= 0.02 / dl;
		// No micro-jitter at rest, full displacement from 0.005.
		Dm *= smoothstep( 0.0015, 0.005, dl );
		fxUV = i_uv - Dm * Inertia * maxUV;
	}
#endif

	fxMainRuvo();

#if FX_MAKE_3D
	if ( Studio_3D > 0.001 )
		fragColor = make3DPM( fragColor, uv0, Studio_3D * 0.9, Studio_3D * 0.6, Studio_3D * 0.7 );
#endif

#if FX_MOTION_REVEAL
	// Where nothing moves the picture returns towards the untouched input, by the amount Motion.
	if ( Motion_Mode > 0.5 && Motion > 0.001 )
	{
		float mv = smoothstep( 0.02, 0.5, texture( revealField, i_uv ).r );
		fragColor = mix( srcPM( uv0 ), fragColor, mix( 1.0, mv, Motion ) );
	}
#endif

#if FX_BRAND
	fragColor = brandScreen( fragColor, uv0 );
#endif

	// Whatever the stages above did, the host gets a valid premultiplied colour.
	fragColor = safePM( fragColor );
}
