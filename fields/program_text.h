// Programs of the fields layer put together from embedded pieces, so a piece of GLSL that two
// passes must compute alike is written once.
#pragma once

#include <initializer_list>
#include <string>

namespace fields {

// `program` with `pieces` inserted after its version line, which must come first, in the order
// given, so the program's own text can use what they declare. A #line before each piece and
// before the rest of the program keeps a compiler's messages at the files' own line numbers
// (source string 1, 2, ... for the pieces, 0 for the program).
std::string WithPieces(const char* program, std::initializer_list<const char*> pieces);

}  // namespace fields
