/*
 * Keeps one process-wide listener and passes it draw names, dropping null names.
 */
#include "gl_kit/draw_names.h"

namespace gl_kit {

namespace {
DrawListener drawListener = nullptr;
}  // namespace

void SetDrawListener(DrawListener listener) { drawListener = listener; }

void AnnounceDraw(const char* name) {
  if (drawListener && name) drawListener(name);
}

}  // namespace gl_kit
