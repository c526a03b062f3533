
// ---- hashes and noise ----
// Sine-free hashes: a multiply-add-fract chain gives the same bits on every GPU, where sin()
// of large arguments does not. fract() maps negative inputs into 0..1 first, so negative cell
// ids hash as well as positive ones. Stateless: all animation comes from the coordinates.
float hash11( float p )
{
	p = fract( p * 0.1031 );
	p *= p + 33.33;
	p *= p + p;
	return fract( p );
}
float hash21( vec2 p )
{
	vec3 p3 = fract( p.xyx * 0.1031 );
	p3 += dot( p3, p3.yzx + 33.33 );
	return fract( ( p3.x + p3.y ) * p3.z );
}
vec2 hash22( vec2 p )
{
	vec3 p3 = fract( p.xyx * vec3( 0.1031, 0.1030, 0.0973 ) );
	p3 += dot( p3, p3.yzx + 33.33 );
	return fract( ( p3.xx + p3.yz ) * p3.zy );
}
vec3 hash32( vec2 p )
{
	vec3 p3 = fract( p.xyx * vec3( 0.1031, 0.1030, 0.0973 ) );
	// yxz here, unlike hash21 and hash22.
	p3 += dot( p3, p3.yxz + 33.33 );
	return fract( ( p3.xxy + p3.yzz ) * p3.zyx );
}

// Value noise on the integer lattice, 0..1: smooth blend of hash21 at the four cell corners.
float vnoise( vec2 p )
{
	vec2 i = floor( p );
	vec2 f = fract( p );
	vec2 u = f * f * ( 3.0 - 2.0 * f );
	return mix( mix( hash21( i ), hash21( i + vec2( 1.0, 0.0 ) ), u.x ),
	            mix( hash21( i + vec2( 0.0, 1.0 ) ), hash21( i + vec2( 1.0, 1.0 ) ), u.x ), u.y );
}

// 3D simplex noise, about -1..1, texture-free: permutation polynomial modulo 289, gradients from
// a 7 x 7 pattern mapped onto an octahedron, Taylor-approximated gradient normalisation.
vec3 _m289( vec3 x ) { return x - floor( x * ( 1.0 / 289.0 ) ) * 289.0; }
vec4 _m289( vec4 x ) { return x - floor( x * ( 1.0 / 289.0 ) ) * 289.0; }
vec4 _perm( vec4 x ) { return _m289( ( x * 34.0 + 1.0 ) * x ); }
vec4 _tis( vec4 r ) { return 1.79284291400159 - 0.85373472095314 * r; }

float snoise( vec3 v )
{
	const vec2 C = vec2( 1.0 / 6.0, 1.0 / 3.0 );
	const vec4 D = vec4( 0.0, 0.5, 1.0, 2.0 );

	// Skew to find the base corner of the simplex cell.
	vec3 i = floor( v + dot( v, C.yyy ) );
	vec3 x0 = v - i + dot( i, C.xxx );

	// Which of the six simplices of the cell.
	vec3 g = step( x0.yzx, x0.xyz );
	vec3 l = 1.0 - g;
	vec3 i1 = min( g.xyz, l.zxy );
	vec3 i2 = max( g.xyz, l.zxy );

	vec3 x1 = x0 - i1 + C.xxx;
	vec3 x2 = x0 - i2 + C.yyy;
	vec3 x3 = x0 - D.yyy;

	// One permuted value per corner.
	i = _m289( i );
	vec4 p = _perm( _perm( _perm( i.z + vec4( 0.0, i1.z, i2.z, 1.0 ) )
	                       + i.y + vec4( 0.0, i1.y, i2.y, 1.0 ) )
	                + i.x + vec4( 0.0, i1.x, i2.x, 1.0 ) );

	// Gradients: 7 x 7 points over a square, mapped onto an octahedron.
	float n_ = 0.142857142857;
	vec3 ns = n_ * D.wyz - D.xzx;
	vec4 j = p - 49.0 * floor( p * ns.z * ns.z );
	vec4 x_ = floor( j * ns.z );
	vec4 y_ = floor( j - 7.0 * x_ );
	vec4 x = x_ * ns.x + ns.yyyy;
	vec4 y = y_ * ns.x + ns.yyyy;
	vec4 h = 1.0 - abs( x ) - abs( y );
	vec4 b0 = vec4( x.xy, y.xy );
	vec4 b1 = vec4( x.zw, y.zw );
	vec4 s0 = floor( b0 ) * 2.0 + 1.0;
	vec4 s1 = floor( b1 ) * 2.0 + 1.0;
	vec4 sh = -step( h, vec4( 0.0 ) );
	vec4 a0 = b0.xzyw + s0.xzyw * sh.xxyy;
	vec4 a1 = b1.xzyw + s1.xzyw * sh.zzww;
	vec3 p0 = vec3( a0.xy, h.x );
	vec3 p1 = vec3( a0.zw, h.y );
	vec3 p2 = vec3( a1.xy, h.z );
	vec3 p3 = vec3( a1.zw, h.w );

	vec4 norm = _tis( vec4( dot( p0, p0 ), dot( p1, p1 ), dot( p2, p2 ), dot( p3, p3 ) ) );
	p0 *= norm.x;
	p1 *= norm.y;
	p2 *= norm.z;
	p3 *= norm.w;

	// Radial fall-off, radius squared 0.6.
	vec4 m = max( 0.6 - vec4( dot( x0, x0 ), dot( x1, x1 ), dot( x2, x2 ), dot( x3, x3 ) ), 0.0 );
	m = m * m;
	return 42.0 * dot( m * m, vec4( dot( p0, x0 ), dot( p1, x1 ), dot( p2, x2 ), dot( p3, x3 ) ) );
}

// Five octaves of value noise, rotated between octaves so the lattice does not line up;
// divided by the sum of the amplitudes, so 0..1.
float fbm2( vec2 p )
{
	float s = 0.0;
	float a = 0.5;
	for ( int k = 0; k < 5; ++k )
	{
		s += a * vnoise( p );
		p = rot2( 0.5 ) * p * 2.03 + 11.7;
		a *= 0.5;
	}
	return s / 0.96875;
}

// Four octaves of simplex noise, remapped to be centred on 0.5 (about 0..1).
float fbm3( vec3 p )
{
	float s = 0.0;
	float a = 0.5;
	for ( int k = 0; k < 4; ++k )
	{
		s += a * snoise( p );
		p = p * 2.02 + vec3( 5.1, 1.7, 9.3 );
		a *= 0.5;
	}
	return 0.5 + 0.5 * s / 0.9375;
}
