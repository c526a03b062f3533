// A program that does not compile makes instantiation fail cleanly: the compiler's complaint on
// standard output, every GL object released, failure answered, and the host's state intact.
#include "tests/framework/effect_host_fixture.h"

namespace {

// The main program fails: its effect text calls a function nobody defines.
class BrokenMainEffect : public framework::FXBase {
 public:
  BrokenMainEffect() { SetupFX("void main() { fragColor = noSuchFunction( i_uv ); }\n", false, 0, 0); }
};

// The main program compiles, the pre-pass program does not (its fxPre returns the wrong type), so
// the framework's own initialisation fails after the kit made its objects.
class BrokenPreEffect : public framework::FXBase {
 public:
  BrokenPreEffect() {
    EnablePre();
    SetupFX("float fxPre( vec2 uv ) { return 1.0; }\nvoid main() { fragColor = vec4( 0.0 ); }\n", false, 0, 0);
  }
};

template <typename Effect>
class InstantiationFailure : public EffectHostTest<Effect> {
 protected:
  void expectCleanFailure() {
    const int before = LiveGLObjects();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(this->host_.instantiate(64, 64));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Fragment Shader error: "), std::string::npos) << printed;
    EXPECT_EQ(LiveGLObjects(), before) << "objects left behind by the failed instantiation";
    EXPECT_TRUE(this->host_.errors().empty()) << this->host_.errors().front();
  }
};

using BrokenMain = InstantiationFailure<BrokenMainEffect>;
TEST_F(BrokenMain, FailsCleanly) { expectCleanFailure(); }

using BrokenPre = InstantiationFailure<BrokenPreEffect>;
TEST_F(BrokenPre, FailsCleanly) { expectCleanFailure(); }

}  // namespace
