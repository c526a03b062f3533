// The per-draw timing's hook. A pass names a draw when it issues it (ScreenQuad::Draw("blur x"));
// a listener, installed only while the pass timer measures, hears each name just before the draw.
// Without a listener a name costs one test of a pointer.
#pragma once

namespace gl_kit {

using DrawListener = void (*)(const char* name);

// One listener per process; null removes it.
void SetDrawListener(DrawListener listener);
void AnnounceDraw(const char* name);

}  // namespace gl_kit
