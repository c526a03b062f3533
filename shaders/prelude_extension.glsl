
// end common

// ---- physics helpers in P space ----
// Body velocity in P units per second.
vec2 bodyVelP( vec2 p )
{
	vec2 v = bodyVel( p ) * 1.6;
	return vec2( v.x * ASPECT(), v.y );
}
// Spring lag and overshoot in P units, scaled by the user's Inertia.
vec2 inertiaP( vec2 p )
{
	vec2 d = inertiaD( p );
	return vec2( d.x * ASPECT(), d.y ) * Inertia;
}

// ---- HUD overlay ----
// Lays a premultiplied overlay onto a straight colour and alpha; keeps soft overlay edges right
// over transparent areas.
void hudOver( inout vec3 col, inout float alpha, vec4 hud )
{
	float na = hud.a + alpha * ( 1.0 - hud.a );
	if ( na > 1e-4 ) col = ( hud.rgb + col * alpha * ( 1.0 - hud.a ) ) / na;
	alpha = na;
}

// ---- Studio 3D ----
// A glossy tube lying along the level cb of the wide mask channel, with lumpy thickness;
// premultiplied.
vec4 rimTube3( vec2 uv, float width, vec3 c0, vec3 c1, vec3 hi, float gloss, float inset, float lumpy )
{
	if ( width <= 0.001 ) return vec4( 0.0 );
	// Half-width in wide-field units; 0.5 is the outline, larger levels move inside the body.
	float hw = 0.05 + 0.14 * width;
	float cb = 0.5 + inset * 0.2;
	vec2 pp = uv * vec2( resolution.x / resolution.y, 1.0 );
	float nz = ( fbm2( pp * 7.0 + vec2( 0.0, time * 0.1 ) ) - 0.5 ) * lumpy * 1.2;
	float b = field( uv ).b;
	float w = 1.0 - abs( b - cb ) / hw + nz;
	if ( w <= 0.0 ) return vec4( 0.0 );
	vec2 e = fieldTexel * 1.5;
	float wx = abs( field( uv + vec2( e.x, 0.0 ) ).b - cb ) - abs( field( uv - vec2( e.x, 0.0 ) ).b - cb );
	float wy = abs( field( uv + vec2( 0.0, e.y ) ).b - cb ) - abs( field( uv - vec2( 0.0, e.y ) ).b - cb );
	// Round cross-section; the profile floor keeps the slope finite at the tube's edges.
	float prof = sqrt( clamp( w, 0.0, 1.0 ) );
	vec3 N = normalize( vec3( vec2( wx, wy ) / hw * 5.0 / max( prof, 0.2 ) + vec2( nz, nz ) * 0.6, 1.0 ) );
	vec3 Ld = normalize( vec3( -0.4, 0.6, 0.7 ) );
	float df = max( dot( N, Ld ), 0.0 );
	float sp = pow( max( reflect( -Ld, N ).z, 0.0 ), 20.0 + 60.0 * gloss );
	float fr = pow( 1.0 - N.z, 2.0 );
	vec3 col = mix( c0, c1, df ) * ( 0.45 + 0.7 * df ) + hi * sp * ( 0.4 + gloss ) + c1 * fr * 0.35;
	float al = smoothstep( 0.0, 0.15, w );
	return vec4( col * al, al );
}

// Relights the effect's premultiplied colour as a rounded, lit object: the body as a dome plus
// fine relief from the picture, a key light that swings with the body's motion, an outline tube
// made of the effect's own colour, and a drop shadow that lifts the figure off the background.
vec4 make3DPM( vec4 fx, vec2 uv, float relief, float edge, float shadow )
{
	vec2 e = fieldTexel * 2.0;
	vec4 F = field( uv );
	vec4 Fx1 = field( uv + vec2( e.x, 0.0 ) );
	vec4 Fx0 = field( uv - vec2( e.x, 0.0 ) );
	vec4 Fy1 = field( uv + vec2( 0.0, e.y ) );
	vec4 Fy0 = field( uv - vec2( 0.0, e.y ) );
	vec2 gB = vec2( 0.65 * Fx1.b + 0.35 * Fx1.g - ( 0.65 * Fx0.b + 0.35 * Fx0.g ),
	                0.65 * Fy1.b + 0.35 * Fy1.g - ( 0.65 * Fy0.b + 0.35 * Fy0.g ) );
	vec2 gL = vec2( Fx1.a - Fx0.a, Fy1.a - Fy0.a ) * step( 0.2, F.r );
	vec3 N = normalize( vec3( -( gB * 7.5 + gL * 2.2 ) * relief, 1.0 ) );

	// The effect's straight colour and its hue at full value.
	vec3 c = fx.a > 1e-4 ? fx.rgb / fx.a : vec3( 0.0 );
	float cm = max( c.r, max( c.g, c.b ) );
	vec3 hueC = cm > 1e-3 ? c / cm : vec3( 1.0 );

	vec2 bv = bodyVel( uv ) * 1.6;
	vec3 V = vec3( 0.0, 0.0, 1.0 );
	vec3 Lk = normalize( vec3( -0.45 - bv.x * 0.5, 0.62 - bv.y * 0.5, 0.62 ) );
	vec3 Lr = normalize( vec3( 0.75, 0.25, -0.35 ) );
	vec3 Lf = normalize( vec3( 0.5, -0.3, 0.8 ) );

	float dk = max( dot( N, Lk ), 0.0 );
	float df = max( dot( N, Lf ), 0.0 );
	float wrapR = clamp( ( dot( N, Lr ) + 0.55 ) / 1.55, 0.0, 1.0 );
	float fres = pow( 1.0 - max( N.z, 0.0 ), 2.5 );
	vec3 Hk = normalize( Lk + V );
	float coat = pow( max( dot( N, Hk ), 0.0 ), 110.0 );
	float broad = pow( max( dot( N, Hk ), 0.0 ), 14.0 );
	float ao = mix( 0.55, 1.0, smoothstep( 0.45, 0.92, F.b ) );

	vec3 lit = c * ( vec3( 1.0, 0.96, 0.9 ) * dk + vec3( 0.75, 0.85, 1.0 ) * df * 0.28 + 0.4 ) * ao
	         + vec3( 1.0, 0.97, 0.92 ) * ( coat * 0.95 + broad * 0.18 )
	         + mix( vec3( 0.65, 0.8, 1.0 ), hueC, 0.65 ) * fres * wrapR * 0.9;
	// Soft tone map instead of clipping, then a little saturation back.
	lit = 1.0 - exp( -lit * 1.7 );
	float grey = dot( lit, vec3( 0.299, 0.587, 0.114 ) );
	lit = vec3( grey ) + 1.18 * ( lit - vec3( grey ) );
	vec4 r = vec4( mix( c, lit, clamp( relief * 1.1, 0.0, 1.0 ) ) * fx.a, fx.a );

	// The tube takes the effect's colour, or where the effect is thin the input just inside the body.
	vec2 g = fieldGrad( uv, 2 );
	vec2 inw = length( g ) > 1e-3 ? normalize( g ) * 0.015 : vec2( 0.0 );
	vec4 s4 = srcPM( uv + inw );
	vec3 tint = fx.a > 0.25 ? c : ( s4.a > 1e-3 ? s4.rgb / s4.a : vec3( 0.6 ) );
	vec4 rim = rimTube3( uv, edge, tint * 0.3, tint * 1.15 + 0.05, vec3( 1.0 ), 0.9, 0.35, 0.55 );
	vec4 res = over( rim, r );

	// A soft drop shadow and a tight contact shadow, both down and to the right of the body.
	float sh = smoothstep( 0.05, 0.55, field( uv - vec2( 0.02, -0.032 ) ).b ) * 0.55
	         + smoothstep( 0.3, 0.6, field( uv - vec2( 0.004, -0.006 ) ).b ) * 0.35;
	return over( res, vec4( 0.0, 0.0, 0.0, clamp( sh * shadow, 0.0, 0.9 ) * ( 1.0 - res.a ) ) );
}
