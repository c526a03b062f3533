// Fire: the body re-coloured by a burning palette, flames rising from its upper edges and sparks
// born around its outline. The smooth, costly part (two flame noises, the heat carried up from
// the body, the ember flicker) is computed at reduced size in fxPre and read back with one
// bilinear fetch per pixel; main does only the shaping, the compositing and the sparks.

// Five palettes of five stops each, palette-major: dark, deep, mid, bright, core.
const int FR[ 25 ] = int[ 25 ](
	0x1a0200, 0x9a1400, 0xff5200, 0xffb300, 0xfff6d0,   // Fire
	0x00031a, 0x00228a, 0x1f6bff, 0x7fd8ff, 0xf0ffff,   // Blue Flame
	0x021a00, 0x0a6a00, 0x4dff00, 0xd4ff4d, 0xf8ffe0,   // Toxic
	0x0a001a, 0x4a0080, 0xb000ff, 0xff66e0, 0xfff0ff,   // Plasma
	0x100c08, 0x604020, 0xd09050, 0xffe0b0, 0xffffff ); // White Hot

// Stop i of palette p; a host may send any option index, so both are clamped.
vec3 fr( int p, int i )
{
	return hex( FR[ clamp( p, 0, 4 ) * 5 + clamp( i, 0, 4 ) ] );
}

// The palette as a continuous ramp with its stops at 0, 0.25, 0.5, 0.75 and 1.
vec3 fireRamp( int p, float x )
{
	x = clamp( x, 0.0, 1.0 ) * 4.0;
	int i = min( int( x ), 3 );
	return mix( fr( p, i ), fr( p, i + 1 ), x - float( i ) );
}

// Whether a pre-pass pixel with uv in lo..hi may need the flame work. The heat march in fxPre
// reads the soft mask up to H below the pixel, on a path that sways sideways by at most
// 1.3 x 0.12 x Turbulence x |n1 - 0.5| (n1 keeps well within 0.5 +- 0.75). Where the soft mask is
// 0 all over that reach, widened by a texel for the neighbours read with this one, the heat is 0
// here and next to here, so main's flames are 0 whatever the two flame noises are. The reach of a
// rectangle is the union of its pixels' reaches, since both ends move with the pixel.
bool fxPreWork( vec2 lo, vec2 hi )
{
	float H = Height * 0.45;
	float sway = 1.3 * 0.12 * abs( Turbulence ) * 0.75;
	vec2 margin = 2.0 * max( preTexel, fieldTexel );
	vec2 reachLo = toUV( toP( lo ) - vec2( sway, max( H, 0.0 ) ) ) - margin;
	vec2 reachHi = toUV( toP( hi ) + vec2( sway, max( -H, 0.0 ) ) ) + margin;
	return softMaskMaxIn( reachLo, reachHi ) > 0.0;
}

// x: large flame noise, y: fine flame noise, z: heat carried up from the body (damped over its
// interior), w: ember noise.
vec4 fxPre( vec2 uv )
{
	vec2 P = toP( uv );
	float t = time * Speed;
	vec2 q = P * Flame_Scale;

	// Ember flicker for the body burn, rising slowly; wanted everywhere.
	float e = fbm2( P * 12.0 + vec2( 0.0, -t ) );
	// The light program draws the tiles where no pixel needs the flame work, so it has none. The
	// return comes first: a flame loop that no pixel enters would still be run once.
	if ( FX_PRE_LIGHT == 1 ) return vec4( 0.5, 0.5, 0.0, e );

	// Without flame work both noises and the march are left at their neutral values.
	int flameWork = fxPreWork( uv, uv ) ? 1 : 0;
	float H = Height * 0.45;
	float n1 = 0.5;
	float n2 = 0.5;
	float heat = 0.0;
	for ( int run = 0; run < flameWork; ++run )
	{
		// Stretched vertically and rising; the third axis makes the shapes evolve as they rise.
		vec2 qr = q + float( run );
		n1 = fbm3( vec3( qr * vec2( 3.0, 2.2 ) - vec2( 0.0, t * 1.6 ), t * 0.4 ) );
		// Finer, rising twice as fast, from its own slice of the noise volume.
		n2 = fbm3( vec3( qr * vec2( 7.0, 5.0 ) - vec2( 0.0, t * 3.2 ), t * 0.7 + 3.0 ) );

		// Heat: the strongest soft-mask value found up to H below the pixel, weighted by
		// (1 - d / H)^1.4 so it reaches 0 at H. The search path sways sideways with the large noise,
		// more the further down it reaches. It must be dense: the soft mask of a thin limb is only a
		// few field rows tall, and taps at fixed heights far apart would give every tap its own copy
		// of the limb with nothing between them. So the path is marched in field rows, with long
		// strides where the masks show no body near, and it stops as soon as the weight left cannot
		// beat the heat found.
		// Below the pixel itself the taps sit on the centres of every other field row, the same rows
		// for every pixel. Taps placed relative to the pixel would meet the body at a phase that
		// changes from one pixel row to the next, and the strongest of them would rise and fall
		// with it: streaks across the flames and a sawtooth on their sides, two field rows apart.
		// A reach shorter than 14 rows is marched in sevenths of it instead, so it still looks at
		// its whole sideways sway.
		vec2 start = toUV( P + vec2( ( n1 - 0.5 ) * 0.12 * Turbulence * 0.3, 0.0 ) );
		vec2 path = toUV( vec2( ( n1 - 0.5 ) * 0.12 * Turbulence, -H ) );  // uv per unit of fk
		float fkPerRow = 1.0 / max( H / fieldTexel.y, 1e-4 );
		bool onRows = fkPerRow <= 1.0 / 14.0;
		float pixelRow = uv.y / fieldTexel.y - 0.5;  // field rows, texel centres on whole numbers
		float row = pixelRow;
		float clearTo = 1e9;  // row down to which a long stride has found no body; 1e9 after a short one
		for ( int i = 0; i < 256; ++i )
		{
			float fk = ( pixelRow - row ) * fkPerRow;
			if ( fk >= 1.0 ) break;
			// Heat below 0.05 never shows: main's flame starts at 0.12 and the noise gains at most 1.6.
			float weight = pow( 1.0 - fk, 1.4 );
			if ( weight <= max( heat, 0.05 ) && clearTo > 1e8 ) break;
			vec4 f = textureLod( maskField, clamp( start + fk * path, 0.0, 1.0 ), 0.0 );
			heat = max( heat, f.g * weight );
			// The wide mask is exactly 0 more than 21 rows or columns from any body and the soft mask
			// more than 4, so below 0.001 and 0.0005 they promise no body that near. After a long
			// stride lands near a body, the body may lie behind the landing point: the march goes
			// back to the last row the stride had cleared, whatever the weight where it landed.
			// A long stride that would end past the reach only goes as far as it has cleared. Short
			// strides never exceed 1/7 of the reach.
			float next;
			if ( f.b < 0.001 )
			{
				if ( fk + 40.0 * fkPerRow < 1.0 )
				{
					clearTo = row - 20.0;
					next = row - 40.0;
				}
				else
				{
					next = row - 20.0;
				}
			}
			else if ( clearTo < 1e8 )
			{
				next = clearTo;
				clearTo = 1e9;
			}
			else
			{
				next = row - min( f.g < 0.0005 ? 4.0 : 2.0, 1.0 / ( 7.0 * fkPerRow ) );
			}
			// Rounding up keeps every stride within what it was allowed to skip.
			row = onRows ? 2.0 * ceil( next * 0.5 ) : next;
			if ( clearTo < 1e8 && onRows ) clearTo = 2.0 * ceil( clearTo * 0.5 );
		}

		// Over the body's interior (mask above 0.9) the flames keep only 0.18 of their strength.
		// The flame strength is the heat times a factor of the noises, so the damping is applied
		// to the heat here, once a pre-pass texel, rather than once a pixel in main. The mask is
		// read smooth: a bilinear read bends at every field texel, and this steep curve would draw
		// a straight outline as a ripple of the texel's size.
		heat *= mix( 1.0, 0.18, smoothstep( 0.4, 0.9, fieldSmooth( uv ).r ) );
	}

	return vec4( n1, n2, heat, e );
}

// Sparks, two layers on grids that move with them. A cell restarts its spark every life seconds,
// and keeps it only when the spark's birth place lies in the band around the outline. All of that
// depends only on the cell and the time, so the spark table holds it once a cell: layer 0's cells
// in the lower half of its rows, layer 1's in the upper, each half starting at the grid cell under
// the picture's corner at this time (the table has a cell to spare on each axis).
uniform sampler2D sparkCells;

float sparkCellSize( int layer ) { return layer == 0 ? 0.035 : 0.022; }
vec2 sparkVelocity( int layer )
{
	return vec2( 0.03 * sin( float( layer ) * 2.0 ), 0.22 + 0.08 * float( layer ) ) * max( Speed, 0.05 );
}
// The grid cell under P = 0; every pixel's cell lies at or after it on both axes.
vec2 sparkGridOrigin( int layer )
{
	return floor( ( vec2( 0.0 ) - sparkVelocity( layer ) * time ) / sparkCellSize( layer ) );
}

// One cell's spark: xy its centre in P space, z its brightness after birth and fade (0 for none),
// w its place on the palette ramp.
vec4 fxSparkCells( ivec2 texel, ivec2 tableSize )
{
	int layerRows = tableSize.y / 2;
	int layer = texel.y >= layerRows ? 1 : 0;
	float fl = float( layer );
	float cs = sparkCellSize( layer );
	vec2 vel = sparkVelocity( layer );
	vec2 id = sparkGridOrigin( layer ) + vec2( texel - ivec2( 0, layer * layerRows ) );
	vec3 dh = hash32( id + fl * 13.1 + 5.0 );
	float life = 1.2 + dh.x;
	float age = fract( time / life + dh.y ) * life;
	vec2 cur = ( id + 0.3 + 0.4 * dh.xy ) * cs + vel * time
	         + vec2( sin( time * 3.0 + dh.z * 9.0 ) * cs * 0.12, 0.0 );
	float bf = field( toUV( cur - vel * age ) ).b;
	float born = smoothstep( 0.25, 0.45, bf ) * ( 1.0 - smoothstep( 0.7, 0.9, bf ) ) * step( dh.z, Sparks );
	return vec4( cur, born * ( 1.0 - age / life ), 0.85 + 0.15 * dh.x );
}

void main()
{
	vec2 uv = i_uv / maxUV;
	vec2 P = toP( uv );
	int pal = int( Palette + 0.5 );

	vec4 pre = preAt( uv );
	float body = maskAt( uv );

	// Body burn: the body's brightness picks a place on the palette ramp (at most its 0.85 point,
	// so the core colour stays for the flames), with the ember noise as flicker.
	vec4 res = vec4( 0.0 );
	if ( body > 0.001 )
	{
		vec3 src = srcRGB( uv );
		float L = luma( src );
		vec3 em = fireRamp( pal, L * 0.75 + 0.1 * pre.w );
		res = outPM( mix( src, em, Body_Burn ), body );
	}

	// Flames: the heat shaped by both noises. The heat comes already damped over the body's
	// interior (fxPre), so the flames lick off the edges rather than cover the body.
	float n1 = pre.x;
	float n2 = pre.y;
	float heat = pre.z;
	float f = heat * ( 0.5 + 0.9 * n1 ) + ( n2 - 0.5 ) * 0.4 * heat;
	f = smoothstep( 0.12, 0.95, f ) * Intensity;
	float fa = smoothstep( 0.02, 0.3, f );
	vec4 flame = outPM( fireRamp( pal, f * 0.95 ), fa * 0.95 );
	res = over( flame, res );

	// Sparks: each pixel looks only at the spark of its own cell, on each layer, from the spark
	// table (fxSparkCells); what is left here is the glow around the spark's centre.
	ivec2 tableSize = textureSize( sparkCells, 0 );
	int layerRows = tableSize.y / 2;
	for ( int layer = 0; layer < 2; ++layer )
	{
		float cs = sparkCellSize( layer );
		vec2 vel = sparkVelocity( layer );
		ivec2 cell = ivec2( floor( ( P - vel * time ) / cs ) - sparkGridOrigin( layer ) );
		if ( cell.x >= tableSize.x || cell.y >= layerRows ) continue;
		vec4 spark = texelFetch( sparkCells, cell + ivec2( 0, layer * layerRows ), 0 );
		float sp = exp( -length( P - spark.xy ) / ( cs * 0.05 ) ) * spark.z;
		res = over( outPM( fireRamp( pal, spark.w ), sp ), res );
	}

	fragColor = safePM( res );
}
