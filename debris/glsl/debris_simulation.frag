// The debris simulation. One program drawn four times per frame over the 96 x 1 state: every draw
// computes the whole update of a piece from the same old state and writes one quarter of it
// (stage 0: s0, 1: s1, 2: s2, 3: s3).
//
//   s0: position (uv), velocity (uv/s)       s1: life, gravity, angle, spin
//   s2: size, phase, spawned flag, life scale s3: depth z, depth velocity, tilt, tilt speed
uniform sampler2D fxTex;      // the effect image
uniform sampler2D s0Tex;
uniform sampler2D s1Tex;
uniform sampler2D s2Tex;
uniform sampler2D physTex;    // rg body velocity
uniform sampler2D fieldTex;   // r mask, g small blur, b large blur
uniform sampler2D motionTex;  // r motion history (the mask field when there is no motion field)
uniform sampler2D s3Tex;
uniform float useMotion;
uniform float dt;
uniform float amount;
uniform float inertia;
uniform float seed;
uniform float stage;
uniform float aspect;
uniform float collide;  // the Collide parameter times mCollide, multiplied once on the CPU
uniform float mFloor;
in vec2 uv;
out vec4 fragColor;

// Differences of the large blur across the point: it rises into the body, so its negative is the
// outward direction.
vec2 blurGradient( vec2 p )
{
	return vec2( texture( fieldTex, p + vec2( 0.004, 0.0 ) ).b - texture( fieldTex, p - vec2( 0.004, 0.0 ) ).b,
	             texture( fieldTex, p + vec2( 0.0, 0.004 ) ).b - texture( fieldTex, p - vec2( 0.0, 0.004 ) ).b );
}

void main()
{
	int i = int( gl_FragCoord.x );
	float fi = float( i );
	vec4 s0 = texelFetch( s0Tex, ivec2( i, 0 ), 0 );
	vec4 s1 = texelFetch( s1Tex, ivec2( i, 0 ), 0 );
	vec4 s2 = texelFetch( s2Tex, ivec2( i, 0 ), 0 );
	vec4 s3 = texelFetch( s3Tex, ivec2( i, 0 ), 0 );

	vec2 pos = s0.xy, vel = s0.zw;
	float life = s1.x, gravity = s1.y, angle = s1.z, spin = s1.w;
	float size = s2.x, phase = s2.y, spawned = 0.0, lifeScale = s2.w;
	float z = s3.x, zVel = s3.y, tilt = s3.z, tiltVel = s3.w;
	float lifeS = lifeScale > 0.1 ? lifeScale : 1.0;

	if ( life > 0.0 )
	{
		// Drag towards the terminal velocity, solved exactly so any time step gives the same path.
		// Bigger pieces are heavier for their area and fall clearly faster.
		float sizeMid = ( mSizeMin + mSizeMax ) * 0.5;
		float tau = mTau * clamp( size / max( sizeMid, 0.0001 ), 0.35, 2.8 );
		float k = exp( -dt / tau );
		vec2 g = vec2( 0.0, -gravity * tau );
		vec2 u = vel;
		vel = g + ( u - g ) * k;
		pos += g * dt + ( u - g ) * tau * ( 1.0 - k );

		// Random kicks scale with the square root of the step, like a random walk.
		vel += vec2( h21( vec2( fi, seed ) ) - 0.5, h21( vec2( seed, fi + 5.0 ) ) - 0.5 ) * mTurb
		       * vec2( 1.0 / aspect, 1.0 ) * sqrt( dt ) * 4.0;

		float age = ( 1.0 - life ) * mLife;

		// The moving body: only pieces at its depth, and not in their first moments, or every
		// newborn would be pushed straight back out of the outline it broke from.
		if ( collide > 0.0 && age > 0.08 && abs( z ) < 0.28 )
		{
			vec4 F = texture( fieldTex, pos );
			if ( F.r > 0.5 )
			{
				vec2 gn = blurGradient( pos );
				vec2 gP = vec2( gn.x / aspect, gn.y );
				float gLen = length( gP );
				if ( gLen > 0.000001 )
				{
					// Collisions in aspect space, relative to the surface's own velocity.
					vec2 n = -gP / gLen;
					vec2 vP = vec2( vel.x * aspect, vel.y );
					vec2 bP = texture( physTex, pos ).rg * 1.6;
					bP.x *= aspect;
					vec2 vr = vP - bP;
					float vn = dot( vr, n );
					if ( vn < 0.0 )
					{
						vec2 vt = vr - vn * n;
						float r = mRest * collide, fr = mFric * collide;
						vr = -r * vn * n + vt * ( 1.0 - fr );
						spin += ( vt.x * n.y - vt.y * n.x ) * 40.0 * fr;  // grazing hits tumble
						tiltVel += abs( vn ) * 6.0 * fr;
						vel = vec2( ( bP + vr ).x / aspect, ( bP + vr ).y );
					}
					float pen = max( ( F.g - 0.5 ) * 0.03, 0.0 ) + 0.004;
					pos += vec2( n.x / aspect, n.y ) * pen * collide;
				}
			}
		}

		// The floor catches only pieces that really fall.
		if ( mFloor > 0.5 && collide > 0.0 && gravity > 0.05 )
		{
			float fy = 0.03 + size * 0.5;
			if ( pos.y < fy )
			{
				pos.y = fy;
				if ( vel.y < 0.0 )
				{
					vel.y = -vel.y * mRest;
					if ( vel.y < 0.06 ) vel.y = 0.0;  // settled
					vel.x *= 1.0 - 0.7 * mFric;
					spin *= 0.4;
					tiltVel *= 0.3;
				}
				vel.x *= exp( -dt * 6.0 * mFric );  // sliding friction
				tilt = mix( tilt, floor( tilt / 3.14159 + 0.5 ) * 3.14159, 0.25 );  // lies down flat
			}
		}

		if ( collide > 0.0 )
		{
			if ( pos.x < 0.0 && vel.x < 0.0 ) { pos.x = 0.0; vel.x = -vel.x * mRest; }
			if ( pos.x > 1.0 && vel.x > 0.0 ) { pos.x = 1.0; vel.x = -vel.x * mRest; }
		}

		zVel *= k;
		z = clamp( z + zVel * dt, -1.1, 3.0 );

		angle += spin * dt;
		spin *= exp( -dt / 1.5 );
		tilt += tiltVel * dt;
		tiltVel *= exp( -dt / 2.0 );

		life -= dt / ( mLife * lifeS );
		if ( pos.x < -0.2 || pos.x > 1.2 || pos.y < -0.2 || pos.y > 1.35 ) life = 0.0;
	}
	else if ( h21( vec2( fi, seed ) ) < min( amount * 0.6 * mSpawn, 0.95 ) )
	{
		// Rebirth: the first of up to 24 random points that lies on the outline of a moving,
		// visible part of the body (or, for drips, under a slow one).
		for ( int t = 0; t < 24; ++t )
		{
			float ft = float( t );
			vec2 c = vec2( h21( vec2( 1.37 * fi + ft, 1.1 * seed ) ), h21( vec2( 2.11 * ft + fi, 1.7 * seed + 3.0 ) ) );
			vec2 bv = texture( physTex, c ).rg * 1.6;
			float spd = length( vec2( bv.x * aspect, bv.y ) );
			float edge = 1.0 - abs( texture( fieldTex, c ).b - 0.5 ) * 2.0;
			if ( edge < 0.35 ) continue;
			float motion = useMotion > 0.5 ? texture( motionTex, c ).r : 1.0;
			if ( motion < 0.3 ) continue;
			if ( texture( fxTex, c ).a < 0.6 ) continue;

			vec2 gn = blurGradient( c );
			float gLen = length( gn );
			vec2 nOut = gLen > 0.00001 ? -gn / gLen : vec2( 0.0 );
			bool drip = mDrip > 0.0 && nOut.y < -0.55 && spd < 0.15;
			if ( spd < 0.15 && !drip ) continue;
			if ( drip && h21( vec2( fi + 3.0, 2.3 * seed ) ) > 0.25 ) continue;

			vec4 hh = vec4( h21( vec2( fi, seed + 7.0 ) ), h21( vec2( fi + 9.0, seed ) ), h21( vec2( seed, 3.0 * fi ) ),
			                h21( vec2( 0.7 * seed, fi + 11.0 ) ) );
			float strong = smoothstep( 0.15, 1.2, spd );  // gentle .. violent move
			vec2 carried = bv * mInherit * inertia;

			pos = c;
			z = 0.0;
			life = 1.0;
			angle = 0.0;
			tilt = 0.0;
			spawned = 1.0;
			if ( drip )
			{
				vel = vec2( 0.0, -0.05 );
				zVel = 0.0;
			}
			else
			{
				vel = carried + nOut * mPop * ( 0.6 + 0.8 * hh.z ) * ( 0.5 + strong ) * vec2( 1.0 / aspect, 1.0 ) * inertia
				      + ( hh.xy - 0.5 ) * vec2( 0.14 / aspect, 0.14 ) * ( 0.5 + strong );
				// Some fly at the camera, some away.
				zVel = ( hh.w - 0.5 ) * 2.0 * ( 1.8 * mPop + 0.15 ) * ( 0.4 + strong ) * inertia;
			}
			gravity = ( mG >= 0.0 && mG < 0.5 ) ? 0.02 + 0.12 * hh.x : mG * ( 0.8 + 0.4 * hh.x );
			spin = ( hh.y - 0.5 ) * 2.0 * mSpin * ( 0.5 + strong );
			tiltVel = ( hh.z - 0.5 ) * 2.0 * ( 1.2 * mSpin + 0.4 ) * ( 0.4 + strong );

			float sMid = ( mSizeMin + mSizeMax ) * 0.5;
			float target = mSizeBy >= 0.0 ? mSizeMax : mSizeMin;
			size = mix( sMid, target, strong * abs( mSizeBy ) ) * ( 0.65 + 0.7 * hh.z );
			size *= exp( ( hh.w - 0.5 ) * 1.9 );  // log-normal: tiny bits and a few big chunks
			size = clamp( size, 0.4 * mSizeMin, 2.0 * mSizeMax );
			if ( !drip )
			{
				// Light pieces are flung harder, heavy ones lag.
				float massK = clamp( size / max( sMid, 0.0001 ), 0.4, 2.5 );
				vel = ( vel - carried ) / sqrt( massK ) + carried * ( 0.7 + 0.6 * fract( 5.3 * hh.y ) );
			}
			lifeScale = 0.6 + 0.8 * fract( 7.31 * hh.x + hh.w );
			phase = 97.0 * hh.x;
			break;
		}
	}

	if ( stage < 0.5 )
		fragColor = vec4( pos, vel );
	else if ( stage < 1.5 )
		fragColor = vec4( max( life, 0.0 ), gravity, angle, spin );
	else if ( stage < 2.5 )
		fragColor = vec4( size, phase, spawned, lifeScale );
	else
		fragColor = vec4( z, zVel, tilt, tiltVel );
}
