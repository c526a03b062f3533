#include "fields/frame_memory.h"

namespace fx {

void FrameMemory::RunHistory(const FrameContext&, const PassServices&, const FrameMemorySettings&,
                             const ffglqs::Param*) {}
void FrameMemory::RunPre(const FrameContext&, const PassServices&, const FrameMemorySettings&,
                         const ffglqs::Plugin&) {}
void FrameMemory::RunState(const FrameContext&, const PassServices&, const FrameMemorySettings&,
                           const ffglqs::Plugin&) {}
void FrameMemory::BindForMain(const FrameContext&, const ffglex::ShaderProgram&, TextureUnits&,
                              const FrameMemorySettings&) const {}
void FrameMemory::Release() {}

const char* InputCopyFragmentShader() { return nullptr; }

}  // namespace fx
