#include "fields/physics_field.h"

namespace fx {

void RunPhysicsField(const FrameContext&, const PassServices&) {}
const char* PhysicsFragmentShader() { return nullptr; }

}  // namespace fx
