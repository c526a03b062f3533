#include "fields/motion_field.h"

namespace fx {

void RunMotionField(const FrameContext&, const PassServices&) {}
const char* MotionFragmentShader() { return nullptr; }

}  // namespace fx
