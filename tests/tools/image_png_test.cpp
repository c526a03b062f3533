/*
 * Writes pictures to PNG files and reads them back, expecting the same bytes, and checks that a
 * failed read says why. Each test works in a temporary directory of its own, made before it and
 * removed with its contents afterwards.
 */
#include "tools/fxhost/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fxhost {
namespace {

namespace fs = std::filesystem;

class ImagePng : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fxhost_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Takes and returns UTF-8, whatever the platform's own path encoding.
  std::string path(const std::string& name) const { return (dir_ / fs::u8path(name)).u8string(); }

  fs::path dir_;
};

TEST_F(ImagePng, WritesAndReadsBackEveryByte) {
  // Odd size and every alpha level, so no row padding or alpha handling can hide.
  Image image(17, 15);
  // Alpha at pixel k is 29k + 21 modulo 256, different for each of the 255 pixels and 0 for one of
  // them. Colour under zero alpha must therefore survive as well.
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 7 + i / 4);
  std::string error;
  // A non-ASCII name: on Windows this only works through the wide file API.
  ASSERT_TRUE(writePng(path("bild_\xC3\xA4.png"), image, &error)) << error;
  Image back;
  ASSERT_TRUE(readPng(path("bild_\xC3\xA4.png"), &back, &error)) << error;
  EXPECT_EQ(back.width, 17);
  EXPECT_EQ(back.height, 15);
  EXPECT_EQ(back.rgba, image.rgba);
}

TEST_F(ImagePng, ReadingFailsWithTheReason) {
  // The temporary stream is closed at the end of this statement, so the reader below finds the
  // finished file.
  std::ofstream(fs::u8path(path("text.png"))) << "not a picture";
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {{"missing.png", "cannot open"}, {"text.png", "is not a readable PNG"}};
  for (const Case& c : cases) {
    Image image;
    std::string error;
    EXPECT_FALSE(readPng(path(c.name), &image, &error)) << c.name;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace fxhost
