// One GL context for the whole test program: creating contexts is slow, and the GL entry points
// are process-wide anyway.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "gl_kit/gl.h"
#include "tools/fxhost/gl_context.h"
#include "tools/fxhost/state_contract.h"

namespace fxhost {

class GLTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (context()) return;
    std::string error;
    context() = GLContext::create(&error);
    ASSERT_TRUE(context()) << error;
  }
  void SetUp() override {
    ASSERT_TRUE(context()) << "no GL context";
    ASSERT_EQ(takeGLErrors(), "") << "an earlier test left GL errors";
    ASSERT_EQ(checkStateContract(captureHostBindings()), "") << "an earlier test left state behind";
  }

 private:
  static std::unique_ptr<GLContext>& context() {
    static std::unique_ptr<GLContext> instance;
    return instance;
  }
};

}  // namespace fxhost
