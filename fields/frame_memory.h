// The optional frame-memory services: past frames, the state feedback passes and the reduced-size
// pre-pass, each switched on by the effect in its constructor.
#pragma once

#include "fields/pass_services.h"
#include "framework/frame_memory_settings.h"
#include "kit/params.h"
#include "kit/qs_plugin.h"

namespace fx {

class FrameMemory {
 public:
  // `effect` sends its standard and parameter uniforms to the pre and state programs.
  void RunHistory(const FrameContext& frame, const PassServices& services, const FrameMemorySettings& settings,
                  const ffglqs::Param* delay);
  void RunPre(const FrameContext& frame, const PassServices& services, const FrameMemorySettings& settings,
              const ffglqs::Plugin& effect);
  void RunState(const FrameContext& frame, const PassServices& services, const FrameMemorySettings& settings,
                const ffglqs::Plugin& effect);

  // Binds what exists of the services for the main pass (the main program is in use).
  void BindForMain(const FrameContext& frame, const ffglex::ShaderProgram& main, TextureUnits& units,
                   const FrameMemorySettings& settings) const;

  // Releases the textures and resets the sizes and clocks that ReleaseGL resets.
  void Release();
};

const char* InputCopyFragmentShader();  // null until written

}  // namespace fx
