#include "framework/fx_base.h"

#include "kit/scoped_bindings.h"

FFResult FXBase::Initialise() { return ffgl::kSuccess; }

FFResult FXBase::RenderFrame(const ffgl::ProcessOpenGLStruct& frame) {
  if (frame.numInputTextures == 0 || !frame.inputTextures || !frame.inputTextures[0]) return ffgl::kFailure;
  const ffgl::TextureInfo& input = *frame.inputTextures[0];
  if (input.hardwareWidth == 0 || input.hardwareHeight == 0) return ffgl::kFailure;

  // The content may fill only part of the host's texture; maxUV keeps every lookup inside it.
  MainProgram().Set("maxUV", static_cast<float>(input.width) / static_cast<float>(input.hardwareWidth),
                    static_cast<float>(input.height) / static_cast<float>(input.hardwareHeight));
  MainProgram().SetInt("inputTexture", 0);
  ffglex::ScopedSamplerActivation unit(0);
  ffglex::Scoped2DTextureBinding inputBinding(input.handle);
  Quad().Draw();
  return ffgl::kSuccess;
}

void FXBase::ReleaseGL() {}
