// The rules of the code's layers, read from a source tree: the list of layers (layers.txt, lowest
// first, folders on one line sharing a layer), the includes that break it, and whether the
// README's layout line names the same layers in the same order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layer_rules {

// Each entry one layer, lowest first; each layer one or more top-level folders.
using Layers = std::vector<std::vector<std::string>>;

// The layers in <root>/layers.txt; comments (#) and blank lines skipped.
Layers ReadLayers(const std::filesystem::path& root);

// One line per include under a layer's folder that names a folder of the same line but another
// folder, or of a higher layer: "fields/mask_field.cpp:3 includes framework/fx_base.h".
std::vector<std::string> BackwardIncludes(const std::filesystem::path& root, const Layers& layers);

// Top-level folders that hold a CMakeLists.txt but are in no layer (tests/ excepted).
std::vector<std::string> FoldersOutsideTheLayers(const std::filesystem::path& root, const Layers& layers);

// The layers as the README's layout line draws them ("a  ->  b, c  ->  d"), or none when the
// README has no such line.
Layers ReadmeLayers(const std::filesystem::path& readme);

}  // namespace layer_rules
