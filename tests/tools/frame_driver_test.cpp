// The frame driver around a fake entry point: what a frame sends the plugin, in which order, and
// what a refusal of the time or of the frame becomes.
#include "tools/fxhost/frame_driver.h"

#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/gl_fixture.h"

namespace fxhost {
namespace {

// What the fake plugin is, and what it refuses.
struct FakePlugin {
  // The type decides whether a frame carries an input texture: an effect gets one, a source gets
  // none.
  uint32_t type = ffgl_kit::kTypeEffect;
  // Reported through the capability query, which decides whether the time is sent at all.
  bool asksForTime = true;
  bool refusesTime = false, refusesBeat = false, failsFrames = false;
  std::vector<std::string> calls;  // what each frame sent, in order
} fake;

// Fields other than the type stay zero.
ffgl_kit::PluginInfo fakeInfo() {
  ffgl_kit::PluginInfo info{};
  info.type = fake.type;
  return info;
}

ffgl_kit::Mixed answer(bool refused) { return ffgl_kit::fromUInt(refused ? ffgl_kit::kFailure : ffgl_kit::kSuccess); }

// Stands in for a plugin's entry point. It is a plain function, so what it should refuse and what
// it was sent live in the global fake, which the tests reset before use.
ffgl_kit::Mixed FFGL_CALL fakePlugMain(uint32_t code, ffgl_kit::Mixed input, void*) {
  // Only its address matters: a non-null handle that stays valid after the call.
  static int instanceTag;
  // Static because the caller receives a pointer to it; it is filled again on each query, so a
  // type changed between cases is seen.
  static ffgl_kit::PluginInfo info;
  char line[96];
  switch (code) {
    case ffgl_kit::kGetInfo:
      info = fakeInfo();
      return ffgl_kit::fromPointer(&info);
    case ffgl_kit::kGetExtendedInfo:
      return ffgl_kit::fromPointer(nullptr);
    case ffgl_kit::kGetPluginCaps:
      // Every capability other than taking the time is denied.
      return ffgl_kit::fromUInt(input.UIntValue == ffgl_kit::kCapSetTime && fake.asksForTime ? ffgl_kit::kTrue : ffgl_kit::kFalse);
    case ffgl_kit::kInstantiateGL:
      return ffgl_kit::fromPointer(&instanceTag);
    case ffgl_kit::kSetTime:
      // The time arrives as a pointer to a double. %g drops trailing zeros, so 1.5 reads "time
      // 1.5".
      std::snprintf(line, sizeof line, "time %g", *static_cast<const double*>(input.PointerValue));
      // Recorded before the answer, so a refused call still shows in the list.
      fake.calls.push_back(line);
      return answer(fake.refusesTime);
    case ffgl_kit::kSetBeatInfo: {
      const auto* beat = static_cast<const ffgl_kit::BeatInfo*>(input.PointerValue);
      std::snprintf(line, sizeof line, "beat %g %g", beat->bpm, beat->barPhase);
      fake.calls.push_back(line);
      return answer(fake.refusesBeat);
    }
    case ffgl_kit::kProcessOpenGL: {
      const auto* process = static_cast<const ffgl_kit::ProcessOpenGLStruct*>(input.PointerValue);
      // Without inputs there is no texture to read, and all four sizes are written as 0.
      const ffgl_kit::TextureInfo* texture = process->numInputTextures ? process->inputTextures[0] : nullptr;
      std::snprintf(line, sizeof line, "process %ux%u input %ux%u", texture ? texture->width : 0,
                    texture ? texture->height : 0, texture ? texture->hardwareWidth : 0,
                    texture ? texture->hardwareHeight : 0);
      fake.calls.push_back(line);
      return answer(fake.failsFrames);
    }
    // Other codes succeed, so that setting up and taking down an instance cannot be what fails a
    // test.
    default:
      return ffgl_kit::fromUInt(ffgl_kit::kSuccess);
  }
}

std::string joined(const std::vector<std::string>& calls) {
  std::string text;
  for (const std::string& call : calls) text += (text.empty() ? "" : " | ") + call;
  return text;
}

// At 120 beats a minute a beat lasts 0.5 s and a bar of four lasts 2 s. So 61 s is 30.5 bars, a
// phase of 0.5, and 2 s is back at 0.
TEST(FrameDriver, BarPhaseIsTheFractionOfTheBarAt120Bpm) {
  const struct {
    double seconds;
    float phase;
  } cases[] = {{0.0, 0.0f}, {0.5, 0.25f}, {1.5, 0.75f}, {2.0, 0.0f}, {2.5, 0.25f}, {61.0, 0.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(barPhase(c.seconds), c.phase) << c.seconds << " s";
}

class FrameDriverGL : public GLTest {
 protected:
  // The base class goes first, since the upload needs its GL context.
  void SetUp() override {
    GLTest::SetUp();
    fake = FakePlugin{};
    Image picture(40, 20);
    uploadInput(picture, &input_);
  }

  // One frame of a newly made driver, as a host that has just started the instance.
  bool runFrame(int k, double seconds, std::string* error) {
    PluginHost host(fakePlugMain);
    EXPECT_TRUE(host.instantiate(40, 20));
    FrameDriver driver(host);
    // Drops whatever was recorded while the instance was made, leaving the calls of this one
    // frame.
    fake.calls.clear();
    const bool done = driver.runFrame(k, seconds, input_, output_, error);
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
    return done;
  }

  InputTexture input_;
  OutputTarget output_{40, 20};
};

// The 40 x 20 picture sits in a larger 128 x 128 texture, and the plugin must be told both sizes.
// The beat is sent whether or not the plugin asks for time.
TEST_F(FrameDriverGL, SendsTimeToPluginsThatAskAndTheInputToEffects) {
  const struct {
    uint32_t type;
    bool asksForTime;
    const char* calls;
  } cases[] = {
      {ffgl_kit::kTypeEffect, true, "time 1.5 | beat 120 0.75 | process 40x20 input 128x128"},
      {ffgl_kit::kTypeEffect, false, "beat 120 0.75 | process 40x20 input 128x128"},
      {ffgl_kit::kTypeSource, true, "time 1.5 | beat 120 0.75 | process 0x0 input 0x0"},
  };
  for (const auto& c : cases) {
    fake = FakePlugin{};
    fake.type = c.type;
    fake.asksForTime = c.asksForTime;
    std::string error;
    EXPECT_TRUE(runFrame(45, 1.5, &error)) << error;
    EXPECT_EQ(joined(fake.calls), c.calls);
  }
}

// A refused time ends the frame before the beat and the drawing are sent. A refused beat is passed
// over: the frame is still drawn, counts as done and leaves the error empty. A failed frame is
// reported after everything was sent. The phase is 0.1 s of a 2 s bar, 0.05.
TEST_F(FrameDriverGL, ARefusalEndsTheFrameSayingWhich) {
  const struct {
    bool refusesTime, refusesBeat, failsFrames;
    bool done;
    const char* error;
    const char* calls;
  } cases[] = {
      {true, false, false, false, "the plugin refused the time of frame 3", "time 0.1"},
      {false, true, false, true, "", "time 0.1 | beat 120 0.05 | process 40x20 input 128x128"},
      {false, false, true, false, "the plugin failed to process frame 3",
       "time 0.1 | beat 120 0.05 | process 40x20 input 128x128"},
  };
  for (const auto& c : cases) {
    // Starts from a plugin that refuses nothing, so each row tests a single refusal.
    fake = FakePlugin{};
    fake.refusesTime = c.refusesTime;
    fake.refusesBeat = c.refusesBeat;
    fake.failsFrames = c.failsFrames;
    std::string error;
    EXPECT_EQ(runFrame(3, 0.1, &error), c.done);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(joined(fake.calls), c.calls);
  }
}

}  // namespace
}  // namespace fxhost
