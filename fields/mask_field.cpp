#include "fields/mask_field.h"

namespace fx {

void RunMaskField(const FrameContext&, const PassServices&) {}

const char* MaskFragmentShader() { return nullptr; }
const char* BlurFragmentShader() { return nullptr; }
const char* FieldSmoothingFragmentShader() { return nullptr; }

}  // namespace fx
