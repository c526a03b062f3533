#include "effects/fire/fire.h"

namespace {
// Until the fire look lands, the effect passes its input through unchanged.
const char* const kPassThrough = R"(
void main()
{
	fragColor = texture( inputTexture, i_uv );
}
)";
}  // namespace

Fire::Fire() { SetFragmentShader(kPassThrough); }
