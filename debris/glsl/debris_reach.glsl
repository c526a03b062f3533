// How a piece appears on screen and how far its picture can reach, shared by the tile pass and
// the rendering pass so that both agree exactly on which pieces touch which pixels.
uniform float aspect;
uniform float lastDt;
uniform float mStretch, mExpand, mFlutA;

const float kCameraDistance = 2.0;  // about two frame heights from the performer

struct PieceView
{
	float persp;  // nearer is bigger
	vec2 centre;  // projected centre, aspect space
	vec2 vel;     // projected velocity, aspect space
	float speed;
	float size;   // projected size
	float reach;  // no pixel farther than this from the centre is touched
};

PieceView ViewPiece( vec4 s0, vec4 s2, vec4 s3 )
{
	PieceView v;
	vec2 C = vec2( aspect * 0.5, 0.5 );
	v.persp = kCameraDistance / max( kCameraDistance + s3.x, 0.35 );
	v.centre = C + ( vec2( s0.x * aspect, s0.y ) - C ) * v.persp;
	v.vel = vec2( s0.z * aspect, s0.w ) * v.persp;
	v.speed = length( v.vel );
	v.size = s2.x * v.persp;
	v.reach = v.size * ( 1.0 + 8.0 * mStretch * v.speed ) * ( 1.0 + mExpand ) * 1.7 + 0.2 * mFlutA
	          + 1.5 * v.speed * lastDt;
	return v;
}

// A living piece low enough casts a soft contact shadow into the bottom of the picture.
bool CastsFloorShadow( vec4 s0, vec4 s1 )
{
	return s1.x >= 0.001 && s0.y - 0.03 < 0.2;
}

// Beyond this horizontal distance the shadow is below 1e-7.
float FloorShadowReach( PieceView v )
{
	return 6.0 * v.size;
}

const float kFloorShadowBand = 0.08;  // the bottom share of the picture the shadow falls into
