// The global queries, which need no GL context: read from the pass-through plugin, and from a fake
// entry point where the binary edge cases (unterminated fixed-size texts) must be handled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tools/fxhost/plugin_host.h"
#include "tools/fxhost/plugin_library.h"

namespace fxhost {
namespace {

TEST(PluginQueries, ReadsThePassThroughPlugin) {
  std::string error;
  auto library = PluginLibrary::load(FXHOST_TEST_PLUGIN, &error);
  ASSERT_TRUE(library) << error;
  PluginHost host(library->plugMain());
  ASSERT_TRUE(host.initialise());

  PluginIdentity id;
  ASSERT_TRUE(host.identity(&id));
  EXPECT_EQ(id.id, "FXPT");
  EXPECT_EQ(id.name, "Passthrough");
  EXPECT_EQ(id.type, ffgl_kit::kTypeEffect);
  EXPECT_EQ(id.apiMajor, 2u);
  EXPECT_EQ(id.versionMajor, 1u);
  EXPECT_EQ(host.capability(ffgl_kit::kCapSetTime), ffgl_kit::kTrue);

  std::vector<ParameterInfo> parameters = host.parameters();
  ASSERT_EQ(parameters.size(), 2u);
  EXPECT_EQ(parameters[0].name, "Opacity");
  EXPECT_EQ(parameters[0].type, ffgl_kit::kParamStandard);
  EXPECT_FLOAT_EQ(parameters[0].defaultValue, 1.0f);
  EXPECT_TRUE(parameters[0].options.empty());
  EXPECT_EQ(parameters[1].options, (std::vector<std::string>{"Image", "Alpha"}));
  // Without an instance there is no display name to ask for; the name stands in.
  EXPECT_EQ(parameters[1].displayName, "Show");
  host.deinitialise();
  EXPECT_TRUE(host.errors().empty());
}

// Texts that fill their whole field, as the binary layout allows.
const ffgl_kit::PluginInfo kFullInfo = {2, 1, {'W', 'X', 'Y', 'Z'}, {'S', 'i', 'x', 't', 'e', 'e', 'n', ' ', 'c', 'h', 'a', 'r', 's', ' ', 'o', 'k'}, 0};
const std::string kLongDisplayName(1000, 'd');  // longer than any buffer a host offers

ffgl_kit::Mixed FFGL_CALL fakePlugMain(uint32_t code, ffgl_kit::Mixed input, void* instance) {
  switch (code) {
    case ffgl_kit::kGetInfo:
      return ffgl_kit::fromPointer(&kFullInfo);
    case ffgl_kit::kGetExtendedInfo:
      return ffgl_kit::fromUInt(ffgl_kit::kFailure);  // optional: the identity must survive without it
    case ffgl_kit::kGetNumParameters:
      return ffgl_kit::fromUInt(1);
    case ffgl_kit::kGetParameterName:
      return ffgl_kit::fromPointer("P");
    case ffgl_kit::kGetParameterType:
      return ffgl_kit::fromUInt(ffgl_kit::kParamStandard);
    case ffgl_kit::kInstantiateGL:
      return ffgl_kit::fromPointer(&kFullInfo);  // any non-null pointer names the instance
    case ffgl_kit::kGetParameterDisplayName: {
      // Fills the buffer to the last byte it is allowed, with no terminator.
      auto* query = static_cast<ffgl_kit::GetStringStruct*>(input.PointerValue);
      if (!instance || !query || query->maxToWrite == 0) return ffgl_kit::fromUInt(ffgl_kit::kFailure);
      std::memcpy(query->buffer, kLongDisplayName.data(), std::min<size_t>(query->maxToWrite, kLongDisplayName.size()));
      return ffgl_kit::fromUInt(ffgl_kit::kSuccess);
    }
    default:
      return ffgl_kit::fromUInt(ffgl_kit::kFailure);
  }
}

TEST(PluginQueries, FixedSizeTextsNeedNoTerminator) {
  PluginHost host(fakePlugMain);
  PluginIdentity id;
  ASSERT_TRUE(host.identity(&id));
  EXPECT_EQ(id.id, "WXYZ");
  EXPECT_EQ(id.name, "Sixteen chars ok");
  EXPECT_EQ(id.versionMajor, 0u);

  // A range the plugin refuses stays at the 0..1 a host assumes.
  ASSERT_TRUE(host.instantiate(64, 64));
  std::vector<ParameterInfo> parameters = host.parameters();
  ASSERT_EQ(parameters.size(), 1u);
  EXPECT_FLOAT_EQ(parameters[0].minimum, 0.0f);
  EXPECT_FLOAT_EQ(parameters[0].maximum, 1.0f);
  const std::string& shown = parameters[0].displayName;
  EXPECT_GT(shown.size(), 0u);
  EXPECT_LT(shown.size(), kLongDisplayName.size());
  EXPECT_EQ(shown, std::string(shown.size(), 'd'));
}

}  // namespace
}  // namespace fxhost
