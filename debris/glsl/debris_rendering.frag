// The debris rendering: the effect image and the pieces that reach this pixel, each a small lit
// 3D object of the material's shape in perspective, composited in front of or behind the body.
// Its output replaces the frame, so it is always a valid premultiplied colour.
uniform sampler2D fxTex;     // the effect image, premultiplied
uniform sampler2D atlasTex;  // each piece's snapshot from its birth
uniform float aspect;
// One program per shape, and for the gas one per side of its glow: constants let the compiler
// drop every other shape's code and the lighting of glowing pieces, which a renderer that runs
// both sides of every branch would otherwise pay for at each piece.
const int kShape = DEBRIS_SHAPE;
// Lit pieces: every shape but the drop (its own light) and the glowing ones (light, sparks, a gas
// glowing at mAdditive 0.5 or more).
const bool kLit = DEBRIS_LIT != 0;
uniform vec2 viewOrigin;  // the output's first pixel in the framebuffer
uniform vec2 viewSize;
flat in uvec4 tileWords;  // the pieces that can reach this tile, never none
flat in vec4 tileRect;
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

void main()
{
	vec2 pixel = gl_FragCoord.xy - viewOrigin;
	if ( !TileOwns( tileRect, pixel ) ) discard;
	vec2 uv = pixel / viewSize;
	vec2 P = vec2( uv.x * aspect, uv.y );
	vec4 f = texture( fxTex, uv );
	vec4 front = vec4( 0.0 ), back = vec4( 0.0 );
	vec3 glowF = vec3( 0.0 ), glowB = vec3( 0.0 );
	float floorShadow = 0.0;

	// The light bounced from the effect around the pixel and from the floor below it is the same
	// for every piece: fetched once, before them. Drops and every lit shape need it.
	vec3 env = vec3( 0.0 ), floorColour = vec3( 0.0 );
	if ( kShape == 3 || kLit )
	{
		vec4 envS = texture( fxTex, uv + vec2( 0.05 / aspect, 0.0 ) ) + texture( fxTex, uv - vec2( 0.05 / aspect, 0.0 ) )
		            + texture( fxTex, uv + vec2( 0.0, 0.05 ) ) + texture( fxTex, uv - vec2( 0.0, 0.05 ) );
		env = unpm( envS / 4.0, vec3( 0.0 ) ) * min( envS.a / 4.0 + 0.15, 1.0 );
		floorColour = unpm( texture( fxTex, vec2( uv.x, 0.04 ) ), env );
	}

	// One pass over the listed pieces, lowest word and bit first, which keeps the index order: a
	// higher index is drawn over a lower one. The test comes last, so no round is spent on an
	// empty list.
	uvec4 words = tileWords;
	do
	{
		{
			// The lowest word with a piece left, by selection rather than a variable index, which
			// a software renderer would turn into memory traffic.
			bvec4 first = bvec4( words.x != 0u, words.x == 0u && words.y != 0u, words.xy == uvec2( 0u ) && words.z != 0u,
			                     words.xyz == uvec3( 0u ) );
			uint bits = first.x ? words.x : first.y ? words.y : first.z ? words.z : words.w;
			int i = ( first.x ? 0 : first.y ? 24 : first.z ? 48 : 72 ) + findLSB( bits );
			uint rest = bits & ( bits - 1u );
			words = uvec4( first.x ? rest : words.x, first.y ? rest : words.y, first.z ? rest : words.z,
			               first.w ? rest : words.w );

			vec4 r0 = PieceRow( i, 0 );
			vec4 r6 = PieceRow( i, 6 );
			vec2 dp0 = P - r0.xy;
			if ( r6.y > 0.0 && uv.y < kFloorShadowBand )
			{
				float sz0 = PieceRow( i, 1 ).w;
				vec2 sp = vec2( dp0.x, ( P.y - 0.03 ) * 5.0 );
				floorShadow = max( floorShadow, exp( -dot( sp, sp ) / max( 2.0 * sz0 * sz0, 0.000001 ) ) * r6.y );
			}
			if ( length( dp0 ) > r0.z ) continue;  // out of reach, dead, or blinked out
			// Behind the body plane, nothing shows through an opaque effect.
			if ( f.a >= 1.0 && PieceRow( i, 2 ).w >= -0.05 ) continue;

			vec4 r1 = PieceRow( i, 1 ), r2 = PieceRow( i, 2 ), r3 = PieceRow( i, 3 ), r4 = PieceRow( i, 4 );
			vec4 r5 = PieceRow( i, 5 ), r7 = PieceRow( i, 7 ), r8 = PieceRow( i, 8 );
			vec2 vel = r1.xy;
			float speed = r1.z, sz = r2.x, blurLen = r2.y, z = r2.w;
			float fore = r3.w;
			float endB = r5.y, ph = r5.z;

			// The offset itself, for the shapes drawn from it (drops, sparks, pixels).
			vec2 dp = dp0 - vec2( r3.x, 0.0 );  // flutter
			// One frame of shutter: squeeze the piece's local space along its motion.
			if ( speed > 0.0001 && kShape != 3 && kShape != 6 )
			{
				vec2 e = vel / speed;
				dp -= e * dot( dp, e ) * ( 1.0 - 1.0 / ( 1.0 + blurLen ) );
			}
			if ( mQuant > 0.5 )
			{
				float q = max( sz, 0.004 );
				dp = P - ( floor( r0.xy / q ) + 0.5 ) * q;
			}
			vec4 r9 = PieceRow( i, 9 );
			vec2 l = mat2( r9.xy, r9.zw ) * ( P - r3.yz );  // the piece's own units
			vec2 lf = vec2( l.x * r0.w, l.y );            // and face-on
			vec2 tuv = clamp( lf * 0.5 + 0.5, 0.02, 0.98 );

			float m;
			vec4 c;
			float thick = 0.0, emissive = 0.0;
			if ( kShape == 0 )  // irregular fragment
			{
				float th = satan( lf.y, lf.x );
				float rr = 0.72 + 0.14 * sin( 3.0 * th + ph ) + 0.08 * sin( 5.0 * th + 1.7 * ph );
				float r = length( lf );
				m = 1.0 - smoothstep( rr - 0.06, rr, r );
				thick = 0.35 * smoothstep( rr - 0.12 - 0.25 * ( 1.0 - fore ), rr - 0.04, r );
				c = atlasAt( i, tuv );
			}
			else if ( kShape == 1 )  // faceted solid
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
			else if ( kShape == 2 )  // leaf
			{
				float w = 0.42 * pow( max( 1.0 - lf.y * lf.y, 0.0 ), 0.7 );
				m = ( 1.0 - smoothstep( w - 0.05, w, abs( lf.x ) ) ) * ( abs( lf.y ) <= 1.0 ? 1.0 : 0.0 );
				thick = 0.25 * smoothstep( w - 0.1, w - 0.02, abs( lf.x ) );
				c = atlasAt( i, tuv );
				c.rgb *= 0.85 + 0.3 * smoothstep( -0.4, 0.4, lf.x );
				c.rgb += vec3( 0.12, 0.14, 0.05 ) * exp( -90.0 * lf.x * lf.x ) * c.a;  // midrib
			}
			else if ( kShape == 3 )  // drop: a real little sphere
			{
				vec2 e = speed > 0.0001 ? vel / speed : vec2( 0.0, -1.0 );
				vec2 q = vec2( dot( dp, e ), e.x * dp.y - e.y * dp.x ) / sz;
				q.x /= 1.0 + 8.0 * mStretch * speed + blurLen;
				float r = length( q );
				m = 1.0 - smoothstep( 0.85, 1.0, r );
				vec3 body = r8.rgb;
				vec3 nd = vec3( 0.9 * q, sqrt( max( 1.0 - 0.81 * dot( q, q ), 0.0 ) ) );
				float fr = pow( 1.0 - nd.z, 3.0 );
				vec3 col = mix( 1.05 * body + 0.08, env + 0.6 * body + 0.25, fr )
				           + 1.6 * pow( max( dot( reflect( -kKeyLight, nd ), vec3( 0.0, 0.0, 1.0 ) ), 0.0 ), 50.0 );
				c = vec4( col, 0.85 + 0.15 * fr );
			}
			else if ( kShape == 4 )  // gas: three soft lobes rolling around each other
			{
				vec2 o1 = r7.xy, o2 = r7.zw;
				m = 0.32 * ( exp( -2.2 * dot( l, l ) ) + 0.7 * exp( -3.0 * dot( l - o1, l - o1 ) )
				             + 0.6 * exp( -3.5 * dot( l - o2, l - o2 ) ) );
				c = vec4( unpm( atlasAt( i, clamp( 0.15 * l + 0.5, 0.02, 0.98 ) ), vec3( 0.5 ) ), 1.0 );
				emissive = mAdditive;
			}
			else if ( kShape == 5 )  // light
			{
				m = ( exp( -14.0 * dot( l, l ) )
				      + 0.5 * ( exp( -22.0 * abs( l.x ) ) * exp( -1.5 * l.y * l.y )
				                + exp( -22.0 * abs( l.y ) ) * exp( -1.5 * l.x * l.x ) ) )
				    * r7.x;
				c = vec4( r8.rgb, 1.0 );
				emissive = 1.0;
			}
			else if ( kShape == 6 )  // spark streak
			{
				vec2 e = speed > 0.0001 ? vel / speed : vec2( 0.0, 1.0 );
				vec2 q = vec2( dot( dp, e ), e.x * dp.y - e.y * dp.x ) / sz;
				float len = 1.0 + 14.0 * mStretch * speed + blurLen;
				float along = clamp( q.x / len, -1.0, 0.3 );
				m = exp( -6.0 * q.y * q.y ) * smoothstep( -1.0, -0.2, along ) * ( 1.0 - smoothstep( 0.0, 0.3, q.x / len ) )
				    * r7.x;
				c = vec4( r8.rgb, 1.0 );
				emissive = 1.0;
			}
			else if ( kShape == 7 )  // sand grain
			{
				m = 1.0 - smoothstep( 0.7, 1.0, length( l ) );
				c = vec4( r8.rgb, 1.0 );
			}
			else  // digital pixel (blinking is decided per piece in the table)
			{
				vec2 lq = dp / sz;
				float edge = max( abs( lq.x ), abs( lq.y ) );
				m = edge <= 0.7 ? 1.0 : 0.0;
				thick = edge >= 0.55 ? 0.4 : 0.0;
				c = atlasAt( i, clamp( 0.5 * lq + 0.5, 0.02, 0.98 ) );
			}

			if ( kLit )
			{
				vec3 alb = unpm( c, vec3( 0.5 ) );
				vec3 floorBounce = floorColour * 0.25 * r5.w;  // light bounced up from the floor
				vec3 col = alb * ( 0.34 + 0.8 * r4.w ) * r5.x + 0.45 * env * alb + floorBounce * alb;
				col = mix( col, 0.55 * col, thick );
				col += r2.z;  // highlight of shiny shapes
				c = vec4( min( col, vec3( 1.0 ) ) * c.a, c.a );
			}
			c.rgb *= r6.w;  // variety and the dimming of far pieces

			if ( kShape == 4 ) m /= r8.w;
			if ( kShape == 5 ) m += 0.18 / ( 1.0 + 10.0 * dot( l, l ) );  // inverse-square halo

			float blob = 0.85 * exp( -1.6 * dot( lf, lf ) );  // the end of life softens into a blob
			m = mix( m, min( m, blob ) + 0.35 * blob, endB ) * ( 1.0 - 0.85 * endB );
			m *= r6.z;  // depth of field, the fade-out and the blur's spread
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
	} while ( words != uvec4( 0u ) );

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
