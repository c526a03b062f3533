// The piece table: every value of a piece that does not depend on the pixel, computed once per
// frame by the piece table pass and read by the tile and rendering passes from a uniform block.
// Row r of piece i is pieceTable[r * 96 + i].
//
//   0: projected centre (aspect space), reach (negative: not drawn this frame), 1 / foreshortening
//   1: projected velocity, speed, projected size at birth scale (sz0)
//   2: drawn size (sz), blur length, specular highlight of lit shiny shapes, depth z
//   3: flutter offset along x, centre of the local space, foreshortening
//   4: surface normal, diffuse term
//   5: back side factor, end-of-life blend, phase, floor closeness
//   6: plain reach (sz0-based, for checks), floor shadow strength (0: none), coverage fade,
//      colour tint
//   7: shape values (gas: the two lobe offsets; light and spark: twinkle factor)
//   8: shape colour (drop, light, spark, grain), gas coverage divisor
//   9: the local space, columns of the matrix taking a point's offset from the local centre to
//      the piece's own units: rotated, squeezed along the motion, over the drawn size
const int kTableRows = 10;  // 96 x 10 vec4 stay within the smallest uniform block GL allows
const float kFloorShadowBand = 0.08;  // the bottom share of the picture the floor shadow falls into

layout( std140 ) uniform PieceTable
{
	vec4 pieceTable[96 * kTableRows];
};

vec4 PieceRow( int i, int row )
{
	return pieceTable[row * 96 + i];
}

// Beyond this horizontal distance a piece's floor shadow is below 1e-7.
float FloorShadowReach( float sz0 )
{
	return 6.0 * sz0;
}
