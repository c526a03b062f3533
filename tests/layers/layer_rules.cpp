/*
 * Checks a source tree against a list of layers by reading its files as text, line by line.
 * ReadLayers supplies the list that callers hand to BackwardIncludes and FoldersOutsideTheLayers,
 * while ReadmeLayers builds the same type from a drawn line so that the two can be compared
 * directly. A layer's position in the list is its level, lowest first. A text file that cannot be
 * opened reads as empty and adds no layers or findings.
 */
#include "tests/layers/layer_rules.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace layer_rules {
namespace fs = std::filesystem;

namespace {

// Pieces are trimmed of spaces and tabs, and blank ones are dropped, so "left,  right " split at
// commas gives "left" and "right".
std::vector<std::string> Words(const std::string& text, char separator) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (std::getline(in, word, separator)) {
    const auto first = word.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    words.push_back(word.substr(first, word.find_last_not_of(" \t") - first + 1));
  }
  return words;
}

bool IsSource(const fs::path& file) {
  const auto extension = file.extension().string();
  return extension == ".h" || extension == ".cpp" || extension == ".in" || extension == ".mm";
}

}  // namespace

Layers ReadLayers(const fs::path& root) {
  Layers layers;
  std::ifstream in(root / "layers.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto folders = Words(line, ' ');
    if (!folders.empty()) layers.push_back(folders);
  }
  return layers;
}

std::vector<std::string> BackwardIncludes(const fs::path& root, const Layers& layers) {
  // The sorted map makes the findings come out by folder name, not by level. A folder listed twice
  // keeps its last level.
  std::map<std::string, size_t> levelOf;
  for (size_t level = 0; level < layers.size(); ++level)
    for (const auto& folder : layers[level]) levelOf[folder] = level;

  // Only quoted includes with a folder in front match. The first group is that top folder, the
  // second the rest of the path.
  static const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z0-9_]+)/([^"]+)")re");
  std::vector<std::string> found;
  for (const auto& [folder, level] : levelOf) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const auto target = levelOf.find(match[1].str());
        if (target == levelOf.end() || target->first == folder) continue;  // not a layer, or its own
        // Only a strictly lower level is allowed. With "left right" on one line both have level 1,
        // so left including right is reported.
        if (target->second < level) continue;
        found.push_back(fs::relative(entry.path(), root).generic_string() + ":" + std::to_string(number) +
                        " includes " + match[1].str() + "/" + match[2].str());
      }
    }
  }
  return found;
}

std::vector<std::string> FoldersOutsideTheLayers(const fs::path& root, const Layers& layers) {
  std::vector<std::string> outside;
  for (const auto& entry : fs::directory_iterator(root)) {
    const auto name = entry.path().filename().string();
    if (!entry.is_directory() || name == "tests" || !fs::exists(entry.path() / "CMakeLists.txt")) continue;
    bool listed = false;
    for (const auto& layer : layers)
      for (const auto& folder : layer) listed = listed || folder == name;
    if (!listed) outside.push_back(name);
  }
  return outside;
}

Layers ReadmeLayers(const fs::path& readme) {
  std::ifstream in(readme);
  std::string line;
  while (std::getline(in, line)) {
    // A backtick rules out prose with inline code that happens to contain an arrow. The first line
    // left over is the answer.
    if (line.find("->") == std::string::npos || line.find('`') != std::string::npos) continue;
    Layers layers;
    size_t start = 0;
    for (size_t arrow; (arrow = line.find("->", start)) != std::string::npos; start = arrow + 2)
      layers.push_back(Words(line.substr(start, arrow - start), ','));
    // No arrow follows the last layer, so the loop leaves it over: for "a -> b, c" it adds {a},
    // and this adds {b, c}.
    layers.push_back(Words(line.substr(start), ','));
    return layers;
  }
  return {};
}

}  // namespace layer_rules
