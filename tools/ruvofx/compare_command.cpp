// Compares renders the way they are meant to be equal: in premultiplied space, where a colour
// under zero alpha carries no information and un-premultiplying cannot have lost anything.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "tools/fxhost/pixels.h"
#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/commands.h"

namespace ruvofx {
namespace {

namespace fs = std::filesystem;

const char kHelp[] =
    "Usage: ruvofx compare A B [--tolerance N]\n"
    "\n"
    "Compares two PNG files, or the PNG files of two directories pair by pair (by name), after\n"
    "premultiplying both (PNGs are straight, non-premultiplied RGBA). Prints the largest\n"
    "difference of any channel; fails when it exceeds N (default 0), or when sizes or file\n"
    "lists differ.\n";

std::vector<std::string> pngFiles(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && isPngPath(entry.path().u8string())) names.push_back(entry.path().filename().u8string());
  std::sort(names.begin(), names.end());
  return names;
}

// Largest channel difference, or -1 with `error` set when the pictures cannot be compared.
int difference(const std::string& a, const std::string& b, std::string* error) {
  fxhost::Image first, second;
  if (!fxhost::readPng(a, &first, error) || !fxhost::readPng(b, &second, error)) return -1;
  if (first.width != second.width || first.height != second.height) {
    *error = a + " and " + b + " differ in size";
    return -1;
  }
  fxhost::premultiply(&first);
  fxhost::premultiply(&second);
  int most = 0;
  for (size_t i = 0; i < first.rgba.size(); ++i) most = std::max(most, std::abs(first.rgba[i] - second.rgba[i]));
  return most;
}

}  // namespace

int runCompare(const std::vector<std::string>& args) {
  std::vector<std::string> paths;
  long tolerance = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(kHelp, stdout);
      return kExitOk;
    }
    if (args[i] == "--tolerance" && i + 1 < args.size()) {
      double value = 0;
      if (!parseNumber(args[++i], &value) || value < 0 || value > 255) {
        printError("--tolerance expects a number from 0 to 255");
        return kExitUsage;
      }
      tolerance = static_cast<long>(value);
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.size() != 2) {
    printError("compare needs two PNG files or two directories (see ruvofx compare --help)");
    return kExitUsage;
  }

  std::vector<std::pair<std::string, std::string>> pairs;
  std::error_code ec;
  const fs::path a = fs::u8path(paths[0]), b = fs::u8path(paths[1]);
  if (fs::is_directory(a, ec) && fs::is_directory(b, ec)) {
    std::vector<std::string> names = pngFiles(a);
    if (names.empty() || names != pngFiles(b)) {
      printError(paths[0] + " and " + paths[1] + " do not hold the same PNG file names");
      return kExitFailure;
    }
    for (const std::string& name : names) pairs.emplace_back((a / name).u8string(), (b / name).u8string());
  } else {
    pairs.emplace_back(paths[0], paths[1]);
  }

  int most = 0;
  for (const auto& pair : pairs) {
    std::string error;
    int d = difference(pair.first, pair.second, &error);
    if (d < 0) {
      printError(error);
      return kExitFailure;
    }
    most = std::max(most, d);
  }
  std::printf("max difference %d (premultiplied RGBA8) over %zu pictures\n", most, pairs.size());
  if (most > tolerance) {
    printError("difference " + std::to_string(most) + " exceeds the tolerance " + std::to_string(tolerance));
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace ruvofx
