#include "fields/stabilisation_chain.h"

namespace fx {

// Not written yet: the host's input is the frame input and there is no reveal field.
void StabilisationChain::Run(FrameContext&, const PassServices&, bool) {}
GLuint StabilisationChain::RevealField() const { return 0; }
void StabilisationChain::Release() {}

const char* StabilisationFragmentShader() { return nullptr; }
const char* RevealFragmentShader() { return nullptr; }

}  // namespace fx
