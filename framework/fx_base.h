// FXBase: the framework every effect derives from. It turns the effect's one fragment shader
// into the frame's renderer; an effect's constructor only declares parameters and calls set-up.
#pragma once

#include "kit/qs_effect.h"

class FXBase : public ffglqs::Effect {
 public:
  ~FXBase() override = default;

 protected:
  FXBase() = default;

  FFResult Initialise() override;
  FFResult RenderFrame(const ffgl::ProcessOpenGLStruct& frame) override;
  void ReleaseGL() override;
};
