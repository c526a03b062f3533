// The entry point as a host without a GL context sees it: identity, capabilities, the prototype's
// life cycle, and bad input from the host.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "tests/ffgl_kit/plugin_entry_calls.h"

using namespace entry;

namespace {

// Requests go to plugMain through `call` for a number or `callWith` for a pointer, and the tests
// read the answer as a number or a pointer depending on the function code. Queries about the
// plugin itself need no instance, while requests for an instance are sent with none or with a
// foreign pointer and must fail. The kit's initialised state outlasts a single call, so the
// life-cycle test checks that queries still work after a de-initialise.
TEST(PluginEntry, IdentityRecord) {
  auto* info = static_cast<const ffgl_kit::PluginInfo*>(call(ffgl_kit::kGetInfo).PointerValue);
  ASSERT_NE(info, nullptr);
  // The identifier is read as exactly four characters, so nothing here depends on a terminator
  // after it.
  EXPECT_EQ(std::string(info->uniqueId, 4), "KQ7T");
  // One byte more than the 16 copied, all zero, so even a name that fills its field would end up
  // terminated.
  char name[17] = {};
  std::memcpy(name, info->name, 16);
  EXPECT_STREQ(name, "Ruvo Fire");
  // "Ruvo Fire" takes up indices 0 to 8, which puts the terminator at 9.
  EXPECT_EQ(info->name[9], '\0') << "a name shorter than the field is terminated";
  EXPECT_EQ(info->type, ffgl_kit::kTypeEffect);
  EXPECT_EQ(info->apiMajor, 2u);
  EXPECT_EQ(info->apiMinor, 1u);

  auto* extended = static_cast<const ffgl_kit::ExtendedInfo*>(call(ffgl_kit::kGetExtendedInfo).PointerValue);
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(extended->versionMajor, 1u);
  EXPECT_EQ(extended->versionMinor, 0u);
  EXPECT_STREQ(extended->description, "");
  EXPECT_STREQ(extended->about, "");
  EXPECT_EQ(extended->extendedDataSize, 0u);
  EXPECT_EQ(extended->extendedData, nullptr);
}

// One query and its whole answer. `what` appears in failure messages and also becomes the test's
// name, so it must stay unique after the name generator has replaced its punctuation.
struct GlobalCase {
  const char* what;
  uint32_t code;
  uint32_t input;
  uint32_t expected;
};

class GlobalQueries : public ::testing::TestWithParam<GlobalCase> {};

TEST_P(GlobalQueries, AnswerAsAHostExpects) {
  const GlobalCase& c = GetParam();
  ffgl_kit::Mixed result = call(c.code, c.input);
  // Compares the full pointer width, not just UIntValue. On a 64-bit little-endian machine an
  // answer of 0x100000001 would read as 1 through UIntValue but fails here.
  EXPECT_TRUE(isCleanU32(result, c.expected))
      << c.what << ": got 0x" << std::hex << reinterpret_cast<uintptr_t>(result.PointerValue);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, GlobalQueries,
    ::testing::Values(GlobalCase{"set time supported", ffgl_kit::kGetPluginCaps, ffgl_kit::kCapSetTime, 1},
                      GlobalCase{"minimum inputs", ffgl_kit::kGetPluginCaps, ffgl_kit::kCapMinInputFrames, 1},
                      GlobalCase{"maximum inputs", ffgl_kit::kGetPluginCaps, ffgl_kit::kCapMaxInputFrames, 1},
                      GlobalCase{"top-left orientation", ffgl_kit::kGetPluginCaps, ffgl_kit::kCapTopLeftTextureOrientation, 0},
                      GlobalCase{"unknown capability", ffgl_kit::kGetPluginCaps, 77, 0},
                      GlobalCase{"initialise", ffgl_kit::kInitialise, 0, ffgl_kit::kSuccess},
                      GlobalCase{"thumbnail", ffgl_kit::kGetThumbnail, 0, ffgl_kit::kFailure},
                      GlobalCase{"FreeFrame 1 code 1", 1, 0, ffgl_kit::kFailure},
                      GlobalCase{"FreeFrame 1 code 3", 3, 0, ffgl_kit::kFailure},
                      GlobalCase{"FreeFrame 1 code 11", 11, 0, ffgl_kit::kFailure},
                      GlobalCase{"FreeFrame 1 code 12", 12, 0, ffgl_kit::kFailure},
                      GlobalCase{"FreeFrame 1 code 14", 14, 0, ffgl_kit::kFailure},
                      GlobalCase{"unknown code 52", 52, 0, ffgl_kit::kFailure},
                      GlobalCase{"unknown code 0xFFFF", 0xFFFF, 0, ffgl_kit::kFailure},
                      GlobalCase{"default of a bad index", ffgl_kit::kGetParameterDefault, 999, ffgl_kit::kFailure},
                      GlobalCase{"type of a bad index", ffgl_kit::kGetParameterType, 999, ffgl_kit::kFailure},
                      GlobalCase{"elements of a bad index", ffgl_kit::kGetNumElements, 999, 0}),
    [](const auto& testCase) {
      // gtest rejects spaces and punctuation in parameterised test names, so "unknown code 52"
      // becomes "unknown_code_52".
      std::string name = testCase.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Texts are answered by pointer, so an absent one must be null, which a caller can test before
// reading.
TEST(PluginEntry, NullAnswersForAbsentTexts) {
  EXPECT_EQ(call(ffgl_kit::kGetPluginShortName).PointerValue, nullptr);
  EXPECT_EQ(call(ffgl_kit::kGetParameterName, 999).PointerValue, nullptr);
  ffgl_kit::ElementQuery query{999, 0};
  EXPECT_EQ(callWith(ffgl_kit::kGetElementName, &query).PointerValue, nullptr);
  EXPECT_EQ(callWith(ffgl_kit::kGetElementName, nullptr).PointerValue, nullptr);
}

TEST(PluginEntry, PrototypeIsRecreatedAfterDeinitialise) {
  // The count is compared with itself later on, so the test holds however many parameters the
  // effect has.
  const uint32_t count = answer(call(ffgl_kit::kGetNumParameters));
  EXPECT_EQ(answer(call(ffgl_kit::kDeinitialise)), ffgl_kit::kSuccess);
  EXPECT_EQ(answer(call(ffgl_kit::kGetNumParameters)), count) << "a query after de-initialise recreates it";
  // The second round goes through an explicit initialise, where the first left it to a query to
  // bring the prototype back.
  EXPECT_EQ(answer(call(ffgl_kit::kDeinitialise)), ffgl_kit::kSuccess);
  EXPECT_EQ(answer(call(ffgl_kit::kInitialise)), ffgl_kit::kSuccess);
  EXPECT_EQ(answer(call(ffgl_kit::kGetPluginCaps, ffgl_kit::kCapMaxInputFrames)), 1u);
}

// Every request that names an instance must fail, not crash, for a pointer the kit did not hand out.
TEST(PluginEntry, RequestsWithoutALiveInstanceFail) {
  // A readable address that no instantiate call returned. The kit has to recognise its own
  // pointers, because reading through this one would take an int for an instance.
  int notAnInstance = 0;
  // These inputs are well formed, so the requests that carry them can't be refused for a null
  // input.
  double seconds = 1.0;
  ffgl_kit::Viewport viewport{0, 0, 64, 64};
  ffgl_kit::BeatInfo beat{120, 0.5f};
  ffgl_kit::SetParameterStruct set{0, ffgl_kit::fromFloat(0.5f)};
  const struct {
    uint32_t code;
    const void* input;
  } requests[] = {
      {ffgl_kit::kGetParameterDisplay, nullptr}, {ffgl_kit::kSetParameter, &set},      {ffgl_kit::kGetParameter, nullptr},
      {ffgl_kit::kGetInputStatus, nullptr},      {ffgl_kit::kProcessOpenGL, nullptr},  {ffgl_kit::kDeinstantiateGL, nullptr},
      {ffgl_kit::kSetTime, &seconds},            {ffgl_kit::kConnect, nullptr},        {ffgl_kit::kDisconnect, nullptr},
      {ffgl_kit::kResize, &viewport},            {ffgl_kit::kSetBeatInfo, &beat},      {ffgl_kit::kSetSampleRate, nullptr},
      {ffgl_kit::kEnablePluginCap, nullptr},     {ffgl_kit::kGetParameterDisplayName, nullptr},
      {ffgl_kit::kGetParameterEvents, nullptr},  {ffgl_kit::kSetHostInfo, nullptr},
  };
  // Both kinds of bad instance are tried with all 16 codes, which makes 32 calls.
  for (void* instance : {static_cast<void*>(nullptr), static_cast<void*>(&notAnInstance)})
    for (const auto& request : requests)
      EXPECT_EQ(answer(callWith(request.code, request.input, instance)), ffgl_kit::kFailure)
          << "code " << request.code << (instance ? " with a foreign pointer" : " with no instance");
}

TEST(PluginEntry, InstantiateWithoutViewportFails) {
  EXPECT_EQ(answer(callWith(ffgl_kit::kInstantiateGL, nullptr)), ffgl_kit::kFailure);
}

// The index travels inside a struct, so a missing struct and an index that is out of range are
// separate failures.
TEST(PluginEntry, RangeAndGroupQueriesRejectNullAndBadIndex) {
  EXPECT_EQ(answer(callWith(ffgl_kit::kGetRange, nullptr)), ffgl_kit::kFailure);
  ffgl_kit::GetRangeStruct range{999, 0, 0};
  EXPECT_EQ(answer(callWith(ffgl_kit::kGetRange, &range)), ffgl_kit::kFailure);
  EXPECT_EQ(answer(callWith(ffgl_kit::kGetParameterGroup, nullptr)), ffgl_kit::kFailure);
}

}  // namespace
