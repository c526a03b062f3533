// The entry point as a host without a GL context sees it: identity, capabilities, the prototype's
// life cycle, and bad input from the host.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "tests/kit/plugin_entry_calls.h"

using namespace entry;

namespace {

TEST(PluginEntry, IdentityRecord) {
  auto* info = static_cast<const ffgl::PluginInfo*>(call(ffgl::kGetInfo).PointerValue);
  ASSERT_NE(info, nullptr);
  // The id is read with an explicit length of four, so the check does not depend on a terminator
  // following it.
  EXPECT_EQ(std::string(info->uniqueId, 4), "KQ7T");
  // Seventeen zeroed bytes, of which at most sixteen are copied over, leave a terminator at
  // name[16] even for a name that fills its field, so the string comparison stops inside the
  // buffer.
  char name[17] = {};
  std::memcpy(name, info->name, 16);
  EXPECT_STREQ(name, "Ruvo Fire");
  // "Ruvo Fire" is nine characters long, so index 9 is the first byte after it.
  EXPECT_EQ(info->name[9], '\0') << "a name shorter than the field is terminated";
  EXPECT_EQ(info->type, ffgl::kTypeEffect);
  EXPECT_EQ(info->apiMajor, 2u);
  EXPECT_EQ(info->apiMinor, 1u);

  auto* extended = static_cast<const ffgl::ExtendedInfo*>(call(ffgl::kGetExtendedInfo).PointerValue);
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(extended->versionMajor, 1u);
  EXPECT_EQ(extended->versionMinor, 0u);
  // The empty texts must be real empty strings: EXPECT_STREQ treats a null pointer as different
  // from "".
  EXPECT_STREQ(extended->description, "");
  EXPECT_STREQ(extended->about, "");
  EXPECT_EQ(extended->extendedDataSize, 0u);
  EXPECT_EQ(extended->extendedData, nullptr);
}

// One request without an instance and its whole answer. The label in `what` appears in the failure
// message and also becomes the test's name, so it must stay unique once punctuation is replaced.
struct GlobalCase {
  const char* what;
  uint32_t code;
  uint32_t input;
  uint32_t expected;
};

class GlobalQueries : public ::testing::TestWithParam<GlobalCase> {};

TEST_P(GlobalQueries, AnswerAsAHostExpects) {
  const GlobalCase& c = GetParam();
  ffgl::Mixed result = call(c.code, c.input);
  // The comparison takes in the full pointer width of the answer. On a 64-bit build 0x100000001
  // would read as 1 through UIntValue, yet it fails here, and the message prints the same wide
  // value so that stray upper bytes show.
  EXPECT_TRUE(isCleanU32(result, c.expected))
      << c.what << ": got 0x" << std::hex << reinterpret_cast<uintptr_t>(result.PointerValue);
}

// The kind of refusal depends on the query. An unknown capability and the element count of index
// 999 answer 0, while the default and the type of that same index answer kFailure, as do the
// unknown function codes.
INSTANTIATE_TEST_SUITE_P(
    Codes, GlobalQueries,
    ::testing::Values(GlobalCase{"set time supported", ffgl::kGetPluginCaps, ffgl::kCapSetTime, 1},
                      GlobalCase{"minimum inputs", ffgl::kGetPluginCaps, ffgl::kCapMinInputFrames, 1},
                      GlobalCase{"maximum inputs", ffgl::kGetPluginCaps, ffgl::kCapMaxInputFrames, 1},
                      GlobalCase{"top-left orientation", ffgl::kGetPluginCaps, ffgl::kCapTopLeftTextureOrientation, 0},
                      GlobalCase{"unknown capability", ffgl::kGetPluginCaps, 77, 0},
                      GlobalCase{"initialise", ffgl::kInitialise, 0, ffgl::kSuccess},
                      GlobalCase{"thumbnail", ffgl::kGetThumbnail, 0, ffgl::kFailure},
                      GlobalCase{"FreeFrame 1 code 1", 1, 0, ffgl::kFailure},
                      GlobalCase{"FreeFrame 1 code 3", 3, 0, ffgl::kFailure},
                      GlobalCase{"FreeFrame 1 code 11", 11, 0, ffgl::kFailure},
                      GlobalCase{"FreeFrame 1 code 12", 12, 0, ffgl::kFailure},
                      GlobalCase{"FreeFrame 1 code 14", 14, 0, ffgl::kFailure},
                      GlobalCase{"unknown code 52", 52, 0, ffgl::kFailure},
                      GlobalCase{"unknown code 0xFFFF", 0xFFFF, 0, ffgl::kFailure},
                      GlobalCase{"default of a bad index", ffgl::kGetParameterDefault, 999, ffgl::kFailure},
                      GlobalCase{"type of a bad index", ffgl::kGetParameterType, 999, ffgl::kFailure},
                      GlobalCase{"elements of a bad index", ffgl::kGetNumElements, 999, 0}),
    [](const auto& testCase) {
      std::string name = testCase.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "top-left
      // orientation" becomes "top_left_orientation". The cast is needed because isalnum is
      // undefined for negative char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Queries that answer with a text report its absence as a null pointer, since a host would take
// any other value for the address of a string.
TEST(PluginEntry, NullAnswersForAbsentTexts) {
  EXPECT_EQ(call(ffgl::kGetPluginShortName).PointerValue, nullptr);
  EXPECT_EQ(call(ffgl::kGetParameterName, 999).PointerValue, nullptr);
  // An element name is asked for through a struct, so both a bad index inside it and a missing
  // struct have to be handled.
  ffgl::ElementQuery query{999, 0};
  EXPECT_EQ(callWith(ffgl::kGetElementName, &query).PointerValue, nullptr);
  EXPECT_EQ(callWith(ffgl::kGetElementName, nullptr).PointerValue, nullptr);
}

TEST(PluginEntry, PrototypeIsRecreatedAfterDeinitialise) {
  // The count taken before de-initialising is the reference for the recreated prototype, so the
  // test needs no edit when parameters are added.
  const uint32_t count = answer(call(ffgl::kGetNumParameters));
  EXPECT_EQ(answer(call(ffgl::kDeinitialise)), ffgl::kSuccess);
  EXPECT_EQ(answer(call(ffgl::kGetNumParameters)), count) << "a query after de-initialise recreates it";
  EXPECT_EQ(answer(call(ffgl::kDeinitialise)), ffgl::kSuccess);
  // This time the prototype comes back through kInitialise instead of through a query, and the
  // capability answer shows that requests are served again.
  EXPECT_EQ(answer(call(ffgl::kInitialise)), ffgl::kSuccess);
  EXPECT_EQ(answer(call(ffgl::kGetPluginCaps, ffgl::kCapMaxInputFrames)), 1u);
}

// Every request that names an instance must fail, not crash, for a pointer the kit did not hand out.
TEST(PluginEntry, RequestsWithoutALiveInstanceFail) {
  // The address of a local int is not null but names no instance, so a null check alone cannot
  // pass the second round.
  int notAnInstance = 0;
  // Four of the requests get well-formed input, so their failure cannot be put down to a null
  // argument.
  double seconds = 1.0;
  ffgl::Viewport viewport{0, 0, 64, 64};
  ffgl::BeatInfo beat{120, 0.5f};
  ffgl::SetParameterStruct set{0, ffgl::fromFloat(0.5f)};
  const struct {
    uint32_t code;
    const void* input;
  } requests[] = {
      {ffgl::kGetParameterDisplay, nullptr}, {ffgl::kSetParameter, &set},      {ffgl::kGetParameter, nullptr},
      {ffgl::kGetInputStatus, nullptr},      {ffgl::kProcessOpenGL, nullptr},  {ffgl::kDeinstantiateGL, nullptr},
      {ffgl::kSetTime, &seconds},            {ffgl::kConnect, nullptr},        {ffgl::kDisconnect, nullptr},
      {ffgl::kResize, &viewport},            {ffgl::kSetBeatInfo, &beat},      {ffgl::kSetSampleRate, nullptr},
      {ffgl::kEnablePluginCap, nullptr},     {ffgl::kGetParameterDisplayName, nullptr},
      {ffgl::kGetParameterEvents, nullptr},  {ffgl::kSetHostInfo, nullptr},
  };
  // The casts give both list elements the type void*, without which the loop's type could not be
  // deduced. Sixteen requests in two rounds make 32 calls, and EXPECT lets the rest run after a
  // mismatch.
  for (void* instance : {static_cast<void*>(nullptr), static_cast<void*>(&notAnInstance)})
    for (const auto& request : requests)
      EXPECT_EQ(answer(callWith(request.code, request.input, instance)), ffgl::kFailure)
          << "code " << request.code << (instance ? " with a foreign pointer" : " with no instance");
}

TEST(PluginEntry, InstantiateWithoutViewportFails) {
  EXPECT_EQ(answer(callWith(ffgl::kInstantiateGL, nullptr)), ffgl::kFailure);
}

TEST(PluginEntry, RangeAndGroupQueriesRejectNullAndBadIndex) {
  EXPECT_EQ(answer(callWith(ffgl::kGetRange, nullptr)), ffgl::kFailure);
  // A real struct gets past the null check, so this call depends on index 999 being refused.
  ffgl::GetRangeStruct range{999, 0, 0};
  EXPECT_EQ(answer(callWith(ffgl::kGetRange, &range)), ffgl::kFailure);
  EXPECT_EQ(answer(callWith(ffgl::kGetParameterGroup, nullptr)), ffgl::kFailure);
}

}  // namespace
