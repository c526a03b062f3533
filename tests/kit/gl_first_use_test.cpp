// The first instantiation in a process resolves the GL entry points. A host that instantiates
// before its context is current gets a failure, and the next instantiation, with a context,
// resolves them again and succeeds: a failed resolution is never kept.
#include <gtest/gtest.h>

#include "tests/kit/plugin_entry_calls.h"
#include "tools/fxhost/gl_context.h"

TEST(GLFirstUse, AFailedResolutionIsTriedAgainWithAContext) {
  ffgl::Viewport viewport{0, 0, 64, 64};
  EXPECT_EQ(entry::callWith(ffgl::kInstantiateGL, &viewport).UIntValue, ffgl::kFailure);

  std::string error;
  auto context = fxhost::GLContext::create(&error);
  ASSERT_TRUE(context) << error;
  ffgl::Mixed instance = entry::callWith(ffgl::kInstantiateGL, &viewport);
  ASSERT_NE(instance.UIntValue, ffgl::kFailure);
  EXPECT_EQ(entry::call(ffgl::kDeinstantiateGL, 0, instance.PointerValue).UIntValue, ffgl::kSuccess);
}
