// The folder tree shows the layers: every folder includes only folders of lower layers, every
// library folder is in the list, and the README draws the same list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/layers/layer_rules.h"

namespace {
namespace fs = std::filesystem;
using layer_rules::Layers;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

TEST(Layers, TheSourceTreeKeepsItsLayers) {
  const fs::path root = RUVO_SOURCE_DIR;
  const Layers layers = layer_rules::ReadLayers(root);
  ASSERT_GE(layers.size(), 2u) << "layers.txt lists the layers";
  for (const auto& layer : layers)
    for (const auto& folder : layer) EXPECT_TRUE(fs::is_directory(root / folder)) << folder << " is listed but absent";

  EXPECT_EQ(Joined(layer_rules::BackwardIncludes(root, layers)), "");
  EXPECT_EQ(Joined(layer_rules::FoldersOutsideTheLayers(root, layers)), "");
  EXPECT_EQ(layer_rules::ReadmeLayers(root / "README.md"), layers) << "the README's layout line";
}

// The check itself: a small tree where each kind of fault is planted once.
TEST(Layers, TheCheckFindsEveryKindOfFault) {
  const fs::path root = fs::temp_directory_path() / "ruvo_layer_rules_test";
  fs::remove_all(root);
  const auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  write("layers.txt", "# lowest first\nlow\nleft right\nhigh\n");
  write("low/a.h", "#include \"low/b.h\"\n#include <vector>\n");
  write("left/c.cpp", "#include \"low/a.h\"\n\n#include \"right/d.h\"\n");
  write("right/d.h", "  #include \"high/e.h\"\n");
  write("high/e.h", "#include \"left/c.h\"\n#include \"stb/stb_image.h\"\n");
  write("stray/CMakeLists.txt", "");
  write("README.md", "```\nlow  ->  left, right  ->  high\n```\n");

  const Layers layers = layer_rules::ReadLayers(root);
  EXPECT_EQ(layers, (Layers{{"low"}, {"left", "right"}, {"high"}}));
  EXPECT_EQ(Joined(layer_rules::BackwardIncludes(root, layers)),
            "left/c.cpp:3 includes right/d.h\n"
            "right/d.h:1 includes high/e.h\n");
  EXPECT_EQ(Joined(layer_rules::FoldersOutsideTheLayers(root, layers)), "stray\n");
  EXPECT_EQ(layer_rules::ReadmeLayers(root / "README.md"), layers);
  fs::remove_all(root);
}

}  // namespace
