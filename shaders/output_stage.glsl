
// The framework's entry point around the effect: choose the input position the effect sees
// (generic inertia), run the effect, then post-process its premultiplied result (Studio 3D,
// motion reveal). Each block is removed at compile time when its switch is 0.

void main()
{
	// Visible-image uv of the pixel, never displaced.
	vec2 uv0 = i_uv / maxUV;
	fxUV = i_uv;
	fxUV0 = i_uv;

#if FX_GENERIC_INERTIA
	{
		// The body's spring displacement is computed smooth over the body (the framework's
		// inertia field), so one filtered read moves the body, or a limb, as one piece.
		vec2 Dm = texture( inertiaField, uv0 ).rg;
		float dl = length( Dm );
		// Even a broken inertia field cannot move the effect further than this.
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

	// Whatever the stages above did, the host gets a valid premultiplied colour.
	fragColor = safePM( fragColor );
}
