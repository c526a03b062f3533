// The first instantiation in a process resolves the GL entry points. A host that instantiates
// before its context is current gets a failure, and the next instantiation, with a context,
// resolves them again and succeeds: a failed resolution is never kept.
#include <gtest/gtest.h>

#include "tests/ffgl_kit/plugin_entry_calls.h"
#include "tools/fxhost/gl_context.h"

TEST(GLFirstUse, AFailedResolutionIsTriedAgainWithAContext) {
  ffgl_kit::Viewport viewport{0, 0, 64, 64};
  EXPECT_EQ(entry::callWith(ffgl_kit::kInstantiateGL, &viewport).UIntValue, ffgl_kit::kFailure);

  std::string error;
  auto context = fxhost::GLContext::create(&error);
  ASSERT_TRUE(context) << error;
  ffgl_kit::Mixed instance = entry::callWith(ffgl_kit::kInstantiateGL, &viewport);
  ASSERT_NE(instance.UIntValue, ffgl_kit::kFailure);
  EXPECT_EQ(entry::call(ffgl_kit::kDeinstantiateGL, 0, instance.PointerValue).UIntValue, ffgl_kit::kSuccess);
}
