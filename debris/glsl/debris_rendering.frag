// The debris rendering: the effect image and the pieces that reach this pixel, each a small lit
// 3D object of the material's shape in perspective, composited in front of or behind the body.
// Its output replaces the frame, so it is always a valid premultiplied colour.
uniform sampler2D fxTex;     // the effect image, premultiplied
uniform sampler2D atlasTex;  // each piece's snapshot from its birth
uniform sampler2D s0Tex;
uniform sampler2D s1Tex;
uniform sampler2D s2Tex;
uniform sampler2D s3Tex;
uniform sampler2D tileTex;   // the pieces that can reach each tile
uniform vec2 tileGrid;
uniform float ptime;
uniform float mLife, mTwinkle, mAdditive, mQuant, mFlutW;
uniform int mShape;
in vec2 uv;
out vec4 fragColor;

const vec3 kKeyLight = vec3( -0.4472, 0.6202, 0.6202 );

// Straight colour of a premultiplied sample, or `d` where there is almost nothing.
vec3 unpm( vec4 c, vec3 d )
{
	return c.a > 0.001 ? c.rgb / c.a : d;
}

float satan( float y, float x )
{
	return abs( x ) + abs( y ) < 1e-20 ? 0.0 : atan( y, x );
}

vec4 atlasAt( int i, vec2 t )
{
	vec2 cell = vec2( float( i % 12 ), float( i / 12 ) );
	return texture( atlasTex, ( cell + t ) / kAtlasCells );
}

float specular( vec3 n, float power )
{
	return pow( max( dot( reflect( -kKeyLight, n ), vec3( 0.0, 0.0, 1.0 ) ), 0.0 ), power );
}

void main()
{
	vec2 P = vec2( uv.x * aspect, uv.y );
	vec4 f = texture( fxTex, uv );
	vec4 front = vec4( 0.0 ), back = vec4( 0.0 );
	vec3 glowF = vec3( 0.0 ), glowB = vec3( 0.0 );
	float floorShadow = 0.0;
	bool shiny = mShape == 1 || mShape == 3 || mShape == 8;

	// The light bounced from the effect around the pixel and from the floor below it is the same
	// for every piece: fetched once, by the first piece that needs it.
	bool haveEnv = false;
	vec3 env = vec3( 0.0 ), floorColour = vec3( 0.0 );

	ivec2 tile = min( ivec2( uv * tileGrid ), ivec2( tileGrid ) - 1 );
	vec4 listed = texelFetch( tileTex, tile, 0 );
	for ( int word = 0; word < 4; ++word )
	{
		uint bits = uint( listed[word] );
		while ( bits != 0u )
		{
			// Lowest bit first keeps the index order: a higher index is drawn over a lower one.
			int b = findLSB( bits );
			bits &= bits - 1u;
			int i = word * 24 + b;
			float fi = float( i );

			vec4 s0 = texelFetch( s0Tex, ivec2( i, 0 ), 0 );
			vec4 s1 = texelFetch( s1Tex, ivec2( i, 0 ), 0 );
			vec4 s2 = texelFetch( s2Tex, ivec2( i, 0 ), 0 );
			vec4 s3 = texelFetch( s3Tex, ivec2( i, 0 ), 0 );
			float life = s1.x, z = s3.x;
			PieceView v = ViewPiece( s0, s2, s3 );
			vec2 dp0 = P - v.centre;

			if ( CastsFloorShadow( s0, s1 ) && uv.y < kFloorShadowBand )
			{
				float hgt = s0.y - 0.03;
				vec2 sp = vec2( P.x - v.centre.x, ( P.y - 0.03 ) * 5.0 );
				floorShadow = max( floorShadow, exp( -dot( sp, sp ) / max( 2.0 * v.size * v.size, 0.000001 ) )
				                                    * exp( -12.0 * max( hgt, 0.0 ) ) * 0.5 );
			}
			if ( length( dp0 ) > v.reach || life <= 0.0 ) continue;

			float age = ( 1.0 - life ) * mLife;
			float ph = s2.y;
			float endB = 1.0 - smoothstep( 0.0, 0.5, life );  // the last half of life melts into a blur
			float sz = v.size * ( 1.0 + mExpand * ( 1.0 - life ) ) * ( 1.0 + 0.35 * endB );

			vec2 dp = dp0 - vec2( mFlutA / max( mFlutW, 0.001 ) * sin( mFlutW * age + ph ), 0.0 ) * v.persp;
			// One frame of shutter: squeeze the piece's local space along its motion.
			float blurLen = 0.5 * v.speed * lastDt / max( sz, 0.0001 );
			if ( v.speed > 0.0001 && mShape != 3 && mShape != 6 )
			{
				vec2 e = v.vel / v.speed;
				dp -= e * dot( dp, e ) * ( 1.0 - 1.0 / ( 1.0 + blurLen ) );
			}
			if ( mQuant > 0.5 )
			{
				float q = max( sz, 0.004 );
				dp = P - ( floor( v.centre / q ) + 0.5 ) * q;
			}

			float angle = s1.z + ( mFlutW > 0.0 ? 0.7 * sin( mFlutW * age + 1.3 * ph ) : 0.0 );
			float tilt = s3.z + ( mFlutW > 0.0 ? 0.9 * sin( 0.7 * mFlutW * age + ph ) : 0.0 );
			float ct = cos( tilt );
			// Edge-on pieces are foreshortened; leaves glide mostly face-on.
			float fore = max( abs( ct ), mShape == 2 ? 0.38 : 0.2 );
			float ca = cos( angle ), sa = sin( angle );
			vec2 l = vec2( ca * dp.x + sa * dp.y, -sa * dp.x + ca * dp.y ) / sz;
			vec2 lf = vec2( l.x / fore, l.y );
			vec3 n = normalize( vec3( ca * sin( tilt ), sa * sin( tilt ), ct ) );
			float dif = abs( dot( n, kKeyLight ) );
			float backside = ct < 0.0 ? 0.62 : 1.0;
			vec2 tuv = clamp( lf * 0.5 + 0.5, 0.02, 0.98 );

			// Drops and every lit shape (all but the glowing ones) need the bounce light.
			bool needEnv = mShape == 3 || !( mShape == 5 || mShape == 6 || ( mShape == 4 && mAdditive >= 0.5 ) );
			if ( needEnv && !haveEnv )
			{
				vec4 envS = texture( fxTex, uv + vec2( 0.05 / aspect, 0.0 ) ) + texture( fxTex, uv - vec2( 0.05 / aspect, 0.0 ) )
				            + texture( fxTex, uv + vec2( 0.0, 0.05 ) ) + texture( fxTex, uv - vec2( 0.0, 0.05 ) );
				env = unpm( envS / 4.0, vec3( 0.0 ) ) * min( envS.a / 4.0 + 0.15, 1.0 );
				floorColour = unpm( texture( fxTex, vec2( uv.x, 0.04 ) ), env );  // light bounced up from the floor
				haveEnv = true;
			}

			float m;
			vec4 c;
			float thick = 0.0, emissive = 0.0;
			if ( mShape == 0 )  // irregular fragment
			{
				float th = satan( lf.y, lf.x );
				float rr = 0.72 + 0.14 * sin( 3.0 * th + ph ) + 0.08 * sin( 5.0 * th + 1.7 * ph );
				float r = length( lf );
				m = 1.0 - smoothstep( rr - 0.06, rr, r );
				thick = 0.35 * smoothstep( rr - 0.12 - 0.25 * ( 1.0 - fore ), rr - 0.04, r );
				c = atlasAt( i, tuv );
			}
			else if ( mShape == 1 )  // faceted solid
			{
				float nn = 3.0 + floor( 3.0 * fract( 0.37 * ph ) );
				float th = satan( lf.y, lf.x ) + ph;
				float rp = cos( 3.14159 / nn ) / cos( mod( th, 6.28318 / nn ) - 3.14159 / nn );
				float r = length( lf );
				m = 1.0 - smoothstep( 0.82 * rp - 0.03, 0.82 * rp, r );
				thick = smoothstep( 0.82 * rp - 0.1 - 0.35 * ( 1.0 - fore ), 0.82 * rp - 0.02, r );
				c = atlasAt( i, tuv );
				c.rgb += 0.3 * thick * c.a;  // the cut edge catches light
			}
			else if ( mShape == 2 )  // leaf
			{
				float w = 0.42 * pow( max( 1.0 - lf.y * lf.y, 0.0 ), 0.7 );
				m = ( 1.0 - smoothstep( w - 0.05, w, abs( lf.x ) ) ) * ( abs( lf.y ) <= 1.0 ? 1.0 : 0.0 );
				thick = 0.25 * smoothstep( w - 0.1, w - 0.02, abs( lf.x ) );
				c = atlasAt( i, tuv );
				c.rgb *= 0.85 + 0.3 * smoothstep( -0.4, 0.4, lf.x );
				c.rgb += vec3( 0.12, 0.14, 0.05 ) * exp( -90.0 * lf.x * lf.x ) * c.a;  // midrib
			}
			else if ( mShape == 3 )  // drop: a real little sphere
			{
				vec2 e = v.speed > 0.0001 ? v.vel / v.speed : vec2( 0.0, -1.0 );
				vec2 q = vec2( dot( dp, e ), e.x * dp.y - e.y * dp.x ) / sz;
				q.x /= 1.0 + 8.0 * mStretch * v.speed + blurLen;
				float r = length( q );
				m = 1.0 - smoothstep( 0.85, 1.0, r );
				vec3 body = unpm( atlasAt( i, vec2( 0.5 ) ), vec3( 0.6 ) );
				vec3 nd = vec3( 0.9 * q, sqrt( max( 1.0 - 0.81 * dot( q, q ), 0.0 ) ) );
				float fr = pow( 1.0 - nd.z, 3.0 );
				vec3 col = mix( 1.05 * body + 0.08, env + 0.6 * body + 0.25, fr ) + 1.6 * specular( nd, 50.0 );
				c = vec4( col, 0.85 + 0.15 * fr );
				n = nd;
				dif = 1.0;
				backside = 1.0;
			}
			else if ( mShape == 4 )  // gas: three soft lobes rolling around each other
			{
				float rot = age * ( 0.6 + 0.4 * fract( ph ) );
				vec2 o1 = 0.45 * vec2( cos( ph + rot ), sin( ph + rot ) );
				vec2 o2 = 0.4 * vec2( cos( 1.7 * ph - rot ), sin( 1.7 * ph - rot ) );
				m = 0.32 * ( exp( -2.2 * dot( l, l ) ) + 0.7 * exp( -3.0 * dot( l - o1, l - o1 ) )
				             + 0.6 * exp( -3.5 * dot( l - o2, l - o2 ) ) );
				c = vec4( unpm( atlasAt( i, clamp( 0.15 * l + 0.5, 0.02, 0.98 ) ), vec3( 0.5 ) ), 1.0 );
				emissive = mAdditive;
			}
			else if ( mShape == 5 )  // light
			{
				float tw = 0.55 + 0.45 * sin( ptime * ( 14.0 + 10.0 * fract( ph ) ) + 5.0 * ph );
				m = ( exp( -14.0 * dot( l, l ) )
				      + 0.5 * ( exp( -22.0 * abs( l.x ) ) * exp( -1.5 * l.y * l.y )
				                + exp( -22.0 * abs( l.y ) ) * exp( -1.5 * l.x * l.x ) ) )
				    * mix( 1.0, tw, mTwinkle );
				c = vec4( 1.6 * mix( unpm( atlasAt( i, vec2( 0.5 ) ), vec3( 1.0 ) ), vec3( 1.0 ), 0.35 ), 1.0 );
				emissive = 1.0;
			}
			else if ( mShape == 6 )  // spark streak, cooling from white to orange to red
			{
				vec2 e = v.speed > 0.0001 ? v.vel / v.speed : vec2( 0.0, 1.0 );
				vec2 q = vec2( dot( dp, e ), e.x * dp.y - e.y * dp.x ) / sz;
				float len = 1.0 + 14.0 * mStretch * v.speed + blurLen;
				float along = clamp( q.x / len, -1.0, 0.3 );
				m = exp( -6.0 * q.y * q.y ) * smoothstep( -1.0, -0.2, along ) * ( 1.0 - smoothstep( 0.0, 0.3, q.x / len ) )
				    * mix( 1.0, 0.7 + 0.3 * sin( 30.0 * ptime + 7.0 * ph ), mTwinkle );
				float cool = smoothstep( 0.0, 1.0, age / max( mLife, 0.001 ) );
				vec3 hot = 1.8 * mix( unpm( atlasAt( i, vec2( 0.5 ) ), vec3( 1.0, 0.7, 0.3 ) ), vec3( 1.0, 0.95, 0.8 ), 0.4 );
				c = vec4( mix( hot, vec3( 1.0, 0.35, 0.08 ), 0.6 * cool ), 1.0 );
				emissive = 1.0;
			}
			else if ( mShape == 7 )  // sand grain
			{
				m = 1.0 - smoothstep( 0.7, 1.0, length( l ) );
				c = vec4( unpm( atlasAt( i, vec2( 0.5 ) ), vec3( 0.7 ) ) * ( 0.8 + 0.4 * h21( vec2( fi, 3.0 ) ) ), 1.0 );
			}
			else  // digital pixel, blinking out on a fixed grid of fifteenths of a second
			{
				if ( h21( vec2( fi, floor( 15.0 * ptime ) ) ) < 0.18 ) continue;
				vec2 lq = dp / sz;
				float edge = max( abs( lq.x ), abs( lq.y ) );
				m = edge <= 0.7 ? 1.0 : 0.0;
				thick = edge >= 0.55 ? 0.4 : 0.0;
				c = atlasAt( i, clamp( 0.5 * lq + 0.5, 0.02, 0.98 ) );
			}

			if ( emissive < 0.5 && mShape != 3 )
			{
				vec3 alb = unpm( c, vec3( 0.5 ) );
				float nearFloor = exp( -10.0 * max( s0.y - 0.03, 0.0 ) );
				vec3 floorBounce = floorColour * 0.25 * nearFloor;
				vec3 col = alb * ( 0.34 + 0.8 * dif ) * backside + 0.45 * env * alb + floorBounce * alb;
				col = mix( col, 0.55 * col, thick );
				if ( shiny ) col += 0.8 * specular( n, 40.0 );
				c = vec4( min( col, vec3( 1.0 ) ) * c.a, c.a );
			}
			c.rgb *= 0.72 + 0.56 * fract( 3.17 * ph );

			if ( mShape == 4 ) m /= ( 1.0 + mExpand * ( 1.0 - life ) ) * ( 1.0 + mExpand * ( 1.0 - life ) );
			if ( mShape == 5 ) m += 0.18 / ( 1.0 + 10.0 * dot( l, l ) );

			float blob = 0.85 * exp( -1.6 * dot( lf, lf ) );
			m = mix( m, min( m, blob ) + 0.35 * blob, endB ) * ( 1.0 - 0.85 * endB );

			float dof = clamp( 0.35 * abs( z ), 0.0, 0.6 );
			m *= 1.0 - 0.35 * dof;
			if ( z > 0.0 ) c.rgb *= 1.0 - clamp( 0.18 * z, 0.0, 0.45 );  // far pieces are dimmer

			m *= smoothstep( 0.0, 0.3, life ) / ( 1.0 + 0.3 * blurLen );
			if ( m <= 0.001 ) continue;

			// Flying at the camera, a piece passes in front of the body.
			bool inFront = z < -0.05;
			if ( emissive > 0.0 )
			{
				if ( inFront )
					glowF += c.rgb * m * emissive;
				else
					glowB += c.rgb * m * emissive;
				c *= 1.0 - emissive;
			}
			c *= m;
			if ( inFront )
				front = c + front * ( 1.0 - c.a );
			else
				back = c + back * ( 1.0 - c.a );
		}
	}

	vec4 gB = vec4( glowB, clamp( max( glowB.r, max( glowB.g, glowB.b ) ), 0.0, 1.0 ) );
	vec4 gF = vec4( glowF, clamp( max( glowF.r, max( glowF.g, glowF.b ) ), 0.0, 1.0 ) );
	vec4 behind = back + gB * ( 1.0 - back.a );
	behind += vec4( 0.0, 0.0, 0.0, floorShadow ) * ( 1.0 - behind.a );
	vec4 res = f + behind * ( 1.0 - f.a );  // pieces behind the body go under the effect
	vec4 infront = front + gF * ( 1.0 - front.a );
	vec4 o = infront + res * ( 1.0 - infront.a );
	o.a = clamp( o.a, 0.0, 1.0 );
	fragColor = vec4( clamp( o.rgb, vec3( 0.0 ), vec3( o.a ) ), o.a );
}
