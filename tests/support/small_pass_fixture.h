// A headless GL context with the kit's quad and a frame context holding the host's bindings, for
// driving small passes directly on float texels (the coarse fields, the off-screen run) and
// reading their targets back. After every run the host's state must be as it was.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gl_kit/render_target.h"
#include "pass_core/frame_context.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/state_contract.h"

namespace passtest {

class SmallPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = fxhost::GLContext::create(&error);
    ASSERT_TRUE(context_) << error;
    ASSERT_TRUE(quad_.Create());
    glViewport(0, 0, 64, 48);
    frame_.host.Capture();
    host_ = fxhost::captureHostBindings();
  }

  void TearDown() override {
    source_.Release();
    quad_.Release();
  }

  // (Re)creates the pass's source as an RGBA32F target of `size` holding `rgba` (rows from the
  // bottom) and returns its texture.
  GLuint Source(pass_core::Size size, const std::vector<float>& rgba) {
    source_.Release();
    EXPECT_TRUE(source_.Create(size.width, size.height, GL_RGBA32F));
    glBindTexture(GL_TEXTURE_2D, source_.GetTexture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width, size.height, GL_RGBA, GL_FLOAT, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return source_.GetTexture();
  }

  // After a pass ran: the host's bindings as they were, and no GL error.
  void ExpectHostStateIntact() {
    EXPECT_EQ(fxhost::checkStateContract(host_), "");
    EXPECT_EQ(fxhost::takeGLErrors(), "");
  }

  // The RGBA float texels of a pass's target of width x height texels.
  static std::vector<float> ReadFloats(GLuint texture, int width, int height) {
    std::vector<float> out(static_cast<size_t>(width * height) * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
  }

  std::unique_ptr<fxhost::GLContext> context_;
  gl_kit::ScreenQuad quad_;
  pass_core::FrameContext frame_;
  fxhost::HostBindings host_;

 private:
  gl_kit::RenderTarget source_;
};

}  // namespace passtest
