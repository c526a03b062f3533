/*
 * Parses what a render is laid over and blends the two. parseBackground fills a local Background
 * and hands it over only on success; layOver picks the layer beneath and blends pixel by pixel, or
 * does nothing for kNone. A picture is fitted to the render size while parsing, so layOver can
 * read it at the same coordinates as the render.
 */
#include "tools/ruvofx/background.h"

#include <cctype>

#include "tools/ruvofx/image_fit.h"

namespace ruvofx {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // tolower is undefined for negative char values, hence the cast.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

Background defaultBackground(bool inputHasTransparency) {
  Background background;
  background.kind = inputHasTransparency ? Background::Kind::kColour : Background::Kind::kInput;
  return background;
}

bool parseBackground(const std::string& text, Size size, Background* out, std::string* error) {
  Background background;
  if (text == "input") {
    background.kind = Background::Kind::kInput;
  } else if (text == "black") {
    background.kind = Background::Kind::kColour;
  } else if (!text.empty() && text[0] == '#') {
    background.kind = Background::Kind::kColour;
    // Seven characters make the indexes below valid: digits sit at 1 to 6, so #FF8000 gives 255,
    // 128 and 0.
    bool ok = text.size() == 7;
    for (int c = 0; ok && c < 3; ++c) {
      const int high = hexDigit(text[1 + 2 * c]), low = hexDigit(text[2 + 2 * c]);
      ok = high >= 0 && low >= 0;
      background.colour[c] = static_cast<uint8_t>(high * 16 + low);
    }
    if (!ok) {
      *error = "--over expects a colour as #RRGGBB, got \"" + text + "\"";
      return false;
    }
  } else if (isPngPath(text)) {
    background.kind = Background::Kind::kPicture;
    fxhost::Image picture;
    if (!fxhost::readPng(text, &picture, error)) return false;
    background.picture = fitImage(picture, size, FitMode::kFill);
  } else {
    *error = "--over expects input, black, #RRGGBB or a PNG file, got \"" + text + "\"";
    return false;
  }
  *out = std::move(background);
  return true;
}

void layOver(const Background& background, const fxhost::Image& input, fxhost::Image* premultiplied) {
  if (background.kind == Background::Kind::kNone) return;
  const fxhost::Image* under = background.kind == Background::Kind::kInput     ? &input
                               : background.kind == Background::Kind::kPicture ? &background.picture
                                                                               : nullptr;
  for (int y = 0; y < premultiplied->height; ++y)
    for (int x = 0; x < premultiplied->width; ++x) {
      uint8_t* top = premultiplied->pixel(x, y);
      const uint8_t* below = under ? under->pixel(x, y) : nullptr;
      // The share of the background that shows through; +127 rounds the divisions to nearest. With
      // alpha 128, colour 100 and a base of 200: rest 127, (200 * 127 + 127) / 255 = 100, value
      // 200.
      const int rest = 255 - top[3];
      for (int c = 0; c < 3; ++c) {
        // The straight colour underneath, itself over black.
        const int base = below ? (below[c] * below[3] + 127) / 255 : background.colour[c];
        const int value = top[c] + (base * rest + 127) / 255;
        // Premultiplied colour may exceed its alpha, so the sum can pass 255 and would wrap
        // without the cap.
        top[c] = static_cast<uint8_t>(value > 255 ? 255 : value);
      }
      top[3] = 255;
    }
}

}  // namespace ruvofx
