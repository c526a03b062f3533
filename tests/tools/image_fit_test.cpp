// Scaling inputs to the render size: where the picture lands for each fit mode on a table of
// sizes, that its edges are not darkened by the colour of transparent pixels, and laying outputs
// over backgrounds.
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/ruvofx/background.h"
#include "tools/ruvofx/image_fit.h"

namespace ruvofx {
namespace {

fxhost::Image filled(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  fxhost::Image image(w, h);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = r, image.rgba[i + 1] = g, image.rgba[i + 2] = b, image.rgba[i + 3] = a;
  }
  return image;
}

// The smallest rectangle holding every pixel with alpha; x0 > x1 when there is none.
struct Box {
  int x0, y0, x1, y1;
};
Box opaqueBox(const fxhost::Image& image) {
  Box box{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.pixel(x, y)[3] > 0) {
        box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
      }
  return box;
}

TEST(ImageFit, EachModePlacesThePictureWhereItBelongs) {
  struct Case {
    int w, h;  // the picture
    Size size;
    FitMode mode;
    Box box;  // where alpha ends up
  } cases[] = {
      {1920, 1080, {96, 54}, FitMode::kFit, {0, 0, 95, 53}},      // same shape: the whole frame
      {40, 40, {96, 54}, FitMode::kFit, {21, 0, 74, 53}},          // square in wide: bars left and right
      {160, 40, {64, 64}, FitMode::kFit, {0, 24, 63, 39}},         // wide in square: bars top and bottom
      {30, 20, {90, 60}, FitMode::kFit, {0, 0, 89, 59}},           // enlarged
      {40, 40, {96, 54}, FitMode::kFill, {0, 0, 95, 53}},          // fill leaves no bars
      {40, 40, {96, 54}, FitMode::kStretch, {0, 0, 95, 53}},
      {1000, 17, {16, 16}, FitMode::kFit, {0, 7, 15, 7}},          // extreme: one row, not none
  };
  for (const Case& c : cases) {
    const fxhost::Image out = fitImage(filled(c.w, c.h, 200, 100, 50, 255), c.size, c.mode);
    ASSERT_EQ(out.width, c.size.width);
    ASSERT_EQ(out.height, c.size.height);
    const Box box = opaqueBox(out);
    EXPECT_EQ(box.x0, c.box.x0) << c.w << "x" << c.h << " mode " << static_cast<int>(c.mode);
    EXPECT_EQ(box.y0, c.box.y0) << c.w << "x" << c.h << " mode " << static_cast<int>(c.mode);
    EXPECT_EQ(box.x1, c.box.x1) << c.w << "x" << c.h << " mode " << static_cast<int>(c.mode);
    EXPECT_EQ(box.y1, c.box.y1) << c.w << "x" << c.h << " mode " << static_cast<int>(c.mode);
    // Inside, a plain colour stays exactly that colour, fully opaque.
    const uint8_t* inside = out.pixel((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
    EXPECT_EQ(inside[0], 200);
    EXPECT_EQ(inside[1], 100);
    EXPECT_EQ(inside[3], 255);
  }
}

TEST(ImageFit, FillCutsTheOverhangAndStretchKeepsItAll) {
  // Left third red, middle green, right third blue.
  fxhost::Image picture(90, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 90; ++x) {
      uint8_t* p = picture.pixel(x, y);
      p[x / 30] = 255;
      p[3] = 255;
    }
  const fxhost::Image filled = fitImage(picture, {30, 30}, FitMode::kFill);
  EXPECT_EQ(filled.pixel(0, 15)[1], 255);  // only the green middle is left
  EXPECT_EQ(filled.pixel(29, 15)[1], 255);
  const fxhost::Image stretched = fitImage(picture, {30, 30}, FitMode::kStretch);
  EXPECT_EQ(stretched.pixel(0, 15)[0], 255);
  EXPECT_EQ(stretched.pixel(15, 15)[1], 255);
  EXPECT_EQ(stretched.pixel(29, 15)[2], 255);
}

TEST(ImageFit, TransparentPixelsDoNotDarkenEdges) {
  // A white opaque half beside a transparent half whose hidden colour is black: filtered without
  // alpha weighting, the edge pixels would turn grey.
  fxhost::Image picture(64, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = picture.pixel(x, y);
      p[0] = p[1] = p[2] = p[3] = 255;
    }
  for (Size size : {Size{16, 16}, Size{160, 40}, Size{50, 16}}) {
    const fxhost::Image out = fitImage(picture, size, FitMode::kStretch);
    int partial = 0;
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* p = out.pixel(x, out.height / 2);
      if (p[3] > 0) {
        EXPECT_EQ(p[0], 255) << "x " << x << " at " << size.width << "x" << size.height;
      }
      partial += p[3] > 0 && p[3] < 255;
    }
    EXPECT_LE(partial, 3) << "the edge stays sharp";
  }
}

TEST(Background, OutputIsLaidOverInputColourOrPicture) {
  // Premultiplied output: half-transparent red.
  const fxhost::Image top = filled(4, 4, 100, 0, 0, 128);
  const fxhost::Image input = filled(4, 4, 0, 200, 0, 255);       // straight
  const fxhost::Image keyedOut = filled(4, 4, 0, 200, 0, 0);      // fully transparent input
  std::string error;
  struct Case {
    const char* over;
    const fxhost::Image* input;
    uint8_t expected[3];
  } cases[] = {
      {"input", &input, {100, 100, 0}},    // 200 * 127/255
      {"input", &keyedOut, {100, 0, 0}},   // nothing under the input: black
      {"black", &input, {100, 0, 0}},
      {"#0000FF", &input, {100, 0, 127}},
      {"#00ff00", &input, {100, 127, 0}},
  };
  for (const Case& c : cases) {
    Background background;
    ASSERT_TRUE(parseBackground(c.over, {4, 4}, &background, &error)) << error;
    fxhost::Image out = top;
    layOver(background, *c.input, &out);
    const uint8_t* p = out.pixel(1, 2);
    EXPECT_EQ(p[0], c.expected[0]) << c.over;
    EXPECT_EQ(p[1], c.expected[1]) << c.over;
    EXPECT_EQ(p[2], c.expected[2]) << c.over;
    EXPECT_EQ(p[3], 255) << c.over;
  }
  // A picture is scaled to fill the frame, whatever its shape.
  const std::string file = (std::filesystem::temp_directory_path() / "ruvofx_background.png").string();
  ASSERT_TRUE(fxhost::writePng(file, filled(8, 2, 10, 20, 30, 255), &error)) << error;
  Background picture;
  ASSERT_TRUE(parseBackground(file, {4, 4}, &picture, &error)) << error;
  std::filesystem::remove(file);
  fxhost::Image out = filled(4, 4, 0, 0, 0, 0);
  layOver(picture, input, &out);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(out.pixel(0, y)[2], 30) << "row " << y;

  for (const char* bad : {"#12345", "#GG0000", "white", "picture.jpg"}) {
    Background background;
    EXPECT_FALSE(parseBackground(bad, {4, 4}, &background, &error)) << bad;
    EXPECT_NE(error.find("--over expects"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ruvofx
