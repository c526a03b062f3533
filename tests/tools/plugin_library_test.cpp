/*
 * Loads real files through PluginLibrary::load and checks both outcomes: a plugin yields its two
 * entry points, while anything else yields a null library and an error naming the cause. The
 * library paths come from build macros.
 */
#include "tools/fxhost/plugin_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fxhost {
namespace {

TEST(PluginLibrary, FindsBothEntryPoints) {
  std::string error;
  auto library = PluginLibrary::load(FXHOST_TEST_PLUGIN, &error);
  ASSERT_TRUE(library) << error;
  EXPECT_NE(library->plugMain(), nullptr);
  EXPECT_NE(library->setLogCallback(), nullptr);
}

TEST(PluginLibrary, RefusesWhatIsNoPlugin) {
  const std::string text = (std::filesystem::temp_directory_path() / "fxhost_not_a_plugin.txt").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before load
  // opens it.
  std::ofstream(text) << "just text\n";
  const std::string directory = std::filesystem::temp_directory_path().string();
  struct Case {
    std::string path, expected;
  } cases[] = {
      {"/no/such/plugin.so", "no such file: /no/such/plugin.so"},
      {directory, "no such file: " + directory},
      {text, "cannot load plugin: "},
      {FXHOST_NO_ENTRY_LIBRARY, std::string("not an FFGL plugin: ") + FXHOST_NO_ENTRY_LIBRARY + " has no plugMain"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PluginLibrary::load(c.path, &error)) << c.path;
    // Matches a part only, since the system loader's own wording may follow "cannot load plugin:
    // ".
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::filesystem::remove(text);
}

}  // namespace
}  // namespace fxhost
