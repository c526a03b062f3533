#include "tools/fxhost/host_leftovers.h"

#include "tests/tools/gl_fixture.h"

namespace fxhost {
namespace {

class HostLeftoversTest : public GLTest {};

// Each piece is found as set until something changes it, and then the check names it; taking it
// back leaves no GL error and the contract intact for the next test.
TEST_F(HostLeftoversTest, EachPieceIsFoundAsSetUntilChanged) {
  for (const LeftoverName& n : leftoverNames()) {
    SCOPED_TRACE(n.name);
    HostLeftovers leftovers;
    leftovers.choose({n.piece});
    leftovers.set(64, 48);
    EXPECT_EQ(takeGLErrors(), "");
    EXPECT_EQ(leftovers.check(), "");
    // A plugin that puts the piece back to GL's default is what the check must see.
    leftovers.takeBack();
    EXPECT_NE(leftovers.check(), "");
    EXPECT_EQ(takeGLErrors(), "");
  }
}

TEST_F(HostLeftoversTest, TheCheckChangesNothing) {
  HostLeftovers leftovers;
  leftovers.choose({Leftover::kSamplers});
  leftovers.set(64, 48);
  glActiveTexture(GL_TEXTURE0 + 3);
  EXPECT_EQ(leftovers.check(), "");
  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(active, static_cast<GLint>(GL_TEXTURE0 + 3));
  glActiveTexture(GL_TEXTURE0);
  leftovers.takeBack();
}

}  // namespace
}  // namespace fxhost
