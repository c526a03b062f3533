// The first instantiation in a process resolves the GL entry points; when that fails (here: no
// context is current yet) the failure is remembered and later instantiations fail too, rather
// than running with half a table of entry points.
#include <gtest/gtest.h>

#include "tests/kit/plugin_entry_calls.h"
#include "tools/fxhost/gl_context.h"

TEST(GLFirstUse, FailedResolutionIsRemembered) {
  ffgl::Viewport viewport{0, 0, 64, 64};
  EXPECT_EQ(entry::callWith(ffgl::kInstantiateGL, &viewport).UIntValue, ffgl::kFailure);

  std::string error;
  auto context = fxhost::GLContext::create(&error);
  ASSERT_TRUE(context) << error;
  EXPECT_EQ(entry::callWith(ffgl::kInstantiateGL, &viewport).UIntValue, ffgl::kFailure);
}
