// The material the pieces are made of: one row of the material table, uploaded once, that the
// frame binds by its offset. debris::MaterialPreset mirrors this std140 layout member by member
// (every member a 4-byte scalar, so the rows pack without gaps).
layout( std140 ) uniform Material
{
	float mG, mTau, mInherit, mPop, mSpin, mFlutA, mFlutW, mStretch, mExpand, mTwinkle, mAdditive, mLife;
	float mSizeMin, mSizeMax, mSpawn, mDrip, mQuant, mTurb;
	int mShape;
	float mSizeBy, mRest, mFric, mCollide;
};
