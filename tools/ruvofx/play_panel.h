// The Dear ImGui panel of ruvofx play, built from the plugin's own parameter table: a slider in
// the plugin's range, a combo box of option texts or a check box per parameter, each with a
// reset; the transport, the timing and the keyboard shortcuts.
#pragma once

#include <vector>

#include "tools/ruvofx/command_line.h"
#include "tools/ruvofx/play_state.h"
#include "tools/ruvofx/play_window.h"

namespace ruvofx {

constexpr int kPanelWidth = 460;
// The panel's whole height: the window is never opened lower, so nothing sits below the fold.
constexpr int kPanelHeight = 700;

// The window play opens: the panel beside the picture, the picture at the render size where that
// fits, else scaled down, so the window fits a 1366x768 screen with a title bar and a task bar.
Size playWindowSize(Size render);

// Draws the panel at the window's right edge and notes what the user changed or asked for.
// With `listWidgets`, prints each parameter widget's rectangle in window pixels to stdout.
void drawPanel(PlayState& state, int windowWidth, int windowHeight, bool listWidgets);

// Space pauses, "." steps, s saves a screenshot, r records, p saves the preset, l turns the loop
// on or off, f lets the size follow the window, q or Esc quits; ignored while a text field has
// the keyboard. Each press acts once, in the order they came.
void readShortcuts(PlayState& state, const std::vector<KeyPress>& presses);

}  // namespace ruvofx
