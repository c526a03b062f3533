// Stand-in until the fire look lands: the body passes through unchanged and the pre-pass is
// empty. The real shader keeps the same two entry points.
vec4 fxPre( vec2 uv )
{
	return vec4( 0.0 );
}

void main()
{
	fragColor = texture( inputTexture, i_uv );
}
