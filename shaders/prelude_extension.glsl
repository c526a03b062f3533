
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

// ---- brand kit ----
// A text and logo overlay for effects built with the framework's brand option. Nothing binds
// these uniforms unless that option is on; otherwise they are compiled but inert.
uniform sampler2D brandTex;     // one text line per row, 8-bit coverage
uniform vec4 brandRow[ 16 ];    // per line: used u width, v top, v bottom, width in line heights
uniform int brandLines;
uniform sampler2D brandLogo;    // premultiplied, mipmapped
uniform vec4 brandLogoInfo;     // x loaded, y aspect w/h, z placement, w opacity
uniform vec4 brandLogoPos;      // xy offset in screen fractions, z size, w line spacing

// Width of line k in line heights; 0 for a line that does not exist.
float brandW( int k )
{
	if ( k < 0 || k >= brandLines || k >= 16 ) return 0.0;
	return brandRow[ k ].w;
}
// Coverage of line k at q, in line heights from the line's bottom-left corner.
float brandInk( int k, vec2 q )
{
	float w = brandW( k );
	if ( w <= 0.0 || q.x < 0.0 || q.y < 0.0 || q.x > w || q.y > 1.0 ) return 0.0;
	vec4 row = brandRow[ k ];
	return texture( brandTex, vec2( q.x / w * row.x, mix( row.z, row.y, q.y ) ) ).r;
}
// Line k with its bottom-left corner at org and height h, P space.
float brandText( int k, vec2 P, vec2 org, float h ) { return brandInk( k, ( P - org ) / max( h, 1e-6 ) ); }
float brandL( int k, vec2 P, vec2 org, float h ) { return brandText( k, P, org, h ); }
float brandR( int k, vec2 P, vec2 org, float h ) { return brandText( k, P, org - vec2( brandW( k ) * h, 0.0 ), h ); }
float brandC( int k, vec2 P, vec2 org, float h ) { return brandText( k, P, org - vec2( brandW( k ) * h * 0.5, 0.0 ), h ); }
// Bold: the maximum with a copy shifted sideways.
float brandLB( int k, vec2 P, vec2 org, float h, float b )
{
	return max( brandL( k, P, org, h ), brandL( k, P, org + vec2( b * 0.075 * h, 0.0 ), h ) );
}
float brandRB( int k, vec2 P, vec2 org, float h, float b )
{
	return max( brandR( k, P, org, h ), brandR( k, P, org - vec2( b * 0.075 * h, 0.0 ), h ) );
}

bool brandHasLogo() { return brandLogoInfo.x > 0.5; }
bool brandWithText() { return brandHasLogo() && abs( brandLogoInfo.z - 1.0 ) < 0.5; }
float brandLogoAsp() { return max( brandLogoInfo.y, 0.05 ); }
// Explicit mip level: the logo is drawn inside per-pixel branches, where derivatives are undefined.
vec4 brandLogoPML( vec2 q, float lod )
{
	if ( q.x < 0.0 || q.y < 0.0 || q.x > 1.0 || q.y > 1.0 ) return vec4( 0.0 );
	return textureLod( brandLogo, vec2( q.x, 1.0 - q.y ), lod ) * brandLogoInfo.w;
}
float brandLogoLod( float h )
{
	return max( 0.0, log2( max( brandLogoPos.w, 1.0 ) / max( h * resolution.y, 1.0 ) ) );
}
vec4 brandLogoPM( vec2 q ) { return brandLogoPML( q, 0.0 ); }
// The logo in a box of height h with its bottom-left corner at org, P space.
vec4 brandLogoAt( vec2 P, vec2 org, float h )
{
	h = max( h, 1e-6 );
	return brandLogoPML( ( P - org ) / vec2( h * brandLogoAsp(), h ), brandLogoLod( h ) );
}
float brandLogoGap() { return 0.35; }
// Logo height in line heights beside a text line, and its offset from the placement.
float brandLogoH() { return 1.25 * brandLogoPos.z; }
vec2 brandLogoShift( float h ) { return brandLogoPos.xy * 3.0 * h; }
// Logo before a text line whose bottom-left corner is at org, line height h.
vec4 brandLogoBeside( vec2 P, vec2 org, float h )
{
	float lh = brandLogoH() * h;
	vec2 at = org + vec2( -brandLogoGap() * h - lh * brandLogoAsp(), ( h - lh ) * 0.5 ) + brandLogoShift( h );
	return brandLogoAt( P, at, lh );
}
// Logo after text line k.
vec4 brandLogoAfter( int k, vec2 P, vec2 org, float h )
{
	float lh = brandLogoH() * h;
	vec2 at = org + vec2( ( brandW( k ) + brandLogoGap() ) * h, ( h - lh ) * 0.5 ) + brandLogoShift( h );
	return brandLogoAt( P, at, lh );
}
// The screen-anchored logo over the finished picture, placements 2..6: top left, top right,
// bottom left, bottom right, centre.
vec4 brandScreen( vec4 c, vec2 uv )
{
	if ( !brandHasLogo() || brandLogoInfo.z < 1.5 ) return c;
	int place = int( brandLogoInfo.z + 0.5 );
	float asp = ASPECT();
	float h = 0.16 * brandLogoPos.z;
	float w = h * brandLogoAsp();
	// Keep the width within 0.92 of the frame.
	if ( w > 0.92 * asp )
	{
		h *= 0.92 * asp / w;
		w = 0.92 * asp;
	}
	h = max( h, 1e-6 );
	float margin = 0.045;
	vec2 org = vec2( ( asp - w ) * 0.5, ( 1.0 - h ) * 0.5 );
	if ( place == 2 || place == 4 ) org.x = margin;
	if ( place == 3 || place == 5 ) org.x = asp - margin - w;
	if ( place == 2 || place == 3 ) org.y = 1.0 - margin - h;
	if ( place == 4 || place == 5 ) org.y = margin;
	org += vec2( brandLogoPos.x * asp, brandLogoPos.y );
	vec4 logo = brandLogoPM( ( toP( uv ) - org ) / vec2( w, h ) );
	return over( logo, c );
}
