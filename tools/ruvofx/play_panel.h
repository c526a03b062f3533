// The Dear ImGui panel of ruvofx play, built from the plugin's own parameter table: a slider in
// the plugin's range, a combo box of option texts or a check box per parameter, each with a
// reset; the transport, the timing and the keyboard shortcuts.
#pragma once

#include "tools/ruvofx/play_state.h"

namespace ruvofx {

constexpr int kPanelWidth = 460;

// Draws the panel at the window's right edge and notes what the user changed or asked for.
// With `listWidgets`, prints each parameter widget's rectangle in window pixels to stdout.
void drawPanel(PlayState& state, int windowWidth, int windowHeight, bool listWidgets);

// Space pauses, "." steps, s saves a screenshot, r records, p saves the preset, l turns the loop
// on or off, f lets the size follow the window, q or Esc quits; ignored while a text field has
// the keyboard.
void readShortcuts(PlayState& state);

}  // namespace ruvofx
