/*
 * Draws the player's control panel and turns clicks and key presses into changes of a shared
 * PlayState. Nothing here calls the plugin or writes a preset, screenshot or recording: edited
 * values are marked in `changed`, and actions become counters or flags for the frame loop to carry
 * out. The panel is rebuilt on each drawPanel call, which must fall between ImGui's NewFrame and
 * Render. Buttons and shortcuts raise the same requests, so both routes behave alike.
 */
#include "tools/ruvofx/play_panel.h"

#include <algorithm>
#include <cstdio>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_stdlib.h>

namespace ruvofx {
namespace {

// Reports the rectangle of the item ImGui drew last, so it has to be called right after the
// widget, before another item is added. Fractions are cut off: a corner at 10.5 prints as 10.
void printWidget(const fxhost::ParameterInfo& parameter) {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  std::printf("widget %s %d %d %d %d\n", parameter.name.c_str(), static_cast<int>(min.x), static_cast<int>(min.y),
              static_cast<int>(max.x - min.x), static_cast<int>(max.y - min.y));
}

// A parameter's description, wrapped to about the panel's width so it covers no more of it than it
// must.
void descriptionTooltip(const std::string& text) {
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(ImGui::GetFontSize() * 26);
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

// One parameter's widget; true when the user changed its value.
bool parameterWidget(const fxhost::ParameterInfo& p, float* value) {
  const char* label = p.displayName.empty() ? p.name.c_str() : p.displayName.c_str();
  // The value of an option parameter is used as an index into its texts, so 2.0 selects the third.
  // An option parameter without texts falls through to the slider.
  if (p.type == ffgl_kit::kParamOption && !p.options.empty()) {
    int choice = static_cast<int>(*value);
    const bool picked = ImGui::Combo(
        label, &choice,
        [](void* data, int i, const char** text) {
          *text = static_cast<const std::vector<std::string>*>(data)->at(static_cast<size_t>(i)).c_str();
          return true;
        },
        const_cast<std::vector<std::string>*>(&p.options), static_cast<int>(p.options.size()));
    if (picked) *value = static_cast<float>(choice);
    return picked;
  }
  if (p.type == ffgl_kit::kParamBoolean || p.type == ffgl_kit::kParamEvent) {
    // Values from 0.5 up show as on. The value itself is rewritten to exactly 0 or 1 only when the
    // user toggles the box.
    bool on = *value >= 0.5f;
    const bool toggled = ImGui::Checkbox(label, &on);
    if (toggled) *value = on ? 1.0f : 0.0f;
    return toggled;
  }
  return ImGui::SliderFloat(label, value, p.minimum, p.maximum, "%.3f");
}

// Where the value and the plugin's text for it stand, right of the widgets and their labels.
constexpr float kValueColumn = kPanelWidth - 130;

// A standard parameter's slider runs over the plugin's own range, and that value is what this host
// sends; its place in the range, 0..1, is what a host with a 0..1 slider would show.
float positionInRange(const fxhost::ParameterInfo& p, float value) {
  // In a range of -1 to 3 the value 1 gives 2 / 4 = 0.5. A range of no width gives 0 instead of
  // dividing by zero.
  return p.maximum == p.minimum ? 0.0f : (value - p.minimum) / (p.maximum - p.minimum);
}

void valueColumn(const fxhost::ParameterInfo& p, float value, const std::string& display) {
  if (p.type != ffgl_kit::kParamStandard) return;
  ImGui::SameLine(kValueColumn);
  ImGui::TextDisabled("%.3f %s", static_cast<double>(positionInRange(p, value)), display.c_str());
}

// Draws one row per parameter that is not text. `values`, `changed` and `displays` are indexed by
// the parameter's position, so each must be as long as `parameters`.
void parameterRows(PlayState& state, bool listWidgets) {
  ImGui::SetCursorPosX(kValueColumn);
  ImGui::TextDisabled("0..1  shows");
  for (size_t i = 0; i < state.parameters.size(); ++i) {
    const fxhost::ParameterInfo& p = state.parameters[i];
    if (p.type == ffgl_kit::kParamText) continue;  // nothing to slide
    // ImGui identifies widgets by label, and every row has a button "R"; the index keeps them
    // apart. The skip above comes before this push, so pushes and pops stay paired.
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::SmallButton("R")) {
      state.values[i] = p.defaultValue;
      state.changed[i] = true;
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("reset to %g", static_cast<double>(p.defaultValue));
    ImGui::SameLine();
    ImGui::SetNextItemWidth(170);
    if (parameterWidget(p, &state.values[i])) state.changed[i] = true;
    if (listWidgets) printWidget(p);
    // Like printWidget, the hover test refers to the last item, so it must stay ahead of
    // valueColumn, which adds text.
    if (!p.description.empty() && ImGui::IsItemHovered()) descriptionTooltip(p.description);
    // The number follows the slider at once, but the plugin's text is asked for only after the
    // loop has sent the value, so it can trail by a frame.
    valueColumn(p, state.values[i], state.displays[i]);
    ImGui::PopID();
  }
  if (ImGui::Button("Reset all"))
    for (size_t i = 0; i < state.parameters.size(); ++i) {
      // Goes over the whole table, including the text parameters that have no row above.
      state.values[i] = state.parameters[i].defaultValue;
      state.changed[i] = true;
    }
}

void timingRows(const PlayState& state) {
  char rate[48] = "paused";
  if (state.playing) std::snprintf(rate, sizeof rate, "%.1f frames/s", state.framesPerSecond);
  // A negative time means there is no GPU measurement, so that part of the line is left out.
  if (state.gpuMilliseconds >= 0)
    ImGui::Text("process call CPU %.2f ms, GPU %.2f ms, %s", state.processMilliseconds, state.gpuMilliseconds, rate);
  else
    ImGui::Text("process call CPU %.2f ms, %s", state.processMilliseconds, rate);
  // A recording plays back at its own rate, so its frames must be that far apart on the clock
  // whatever this machine managed.
  if (state.recording) ImGui::Text("recording: the clock steps 1/%g s per frame", state.recordingFps);
  if (state.pluginTimesPasses)
    ImGui::TextWrapped("FX_PASS_TIMES is set: the plugin prints its time per stage to standard error every 30 frames.");
}

void transportRows(PlayState& state) {
  if (ImGui::Button(state.playing ? "Pause" : "Play")) state.playing = !state.playing;
  ImGui::SameLine();
  if (ImGui::Button("Step")) ++state.stepsAsked;
  ImGui::SameLine();
  if (ImGui::Button(state.recording ? "Stop recording" : "Record")) ++state.recordTogglesAsked;
  ImGui::SameLine();
  if (ImGui::Button("Screenshot")) ++state.screenshotsAsked;
  ImGui::Checkbox("loop (l)", &state.loop);
  ImGui::SameLine();
  ImGui::Checkbox("size follows window (f)", &state.sizeFollowsWindow);
  ImGui::SetNextItemWidth(200);
  ImGui::SliderFloat("speed", &state.speed, 0.0f, 4.0f, "%.2fx");
  ImGui::Text("frame %d at %.3f s", state.frame, state.seconds);
  timingRows(state);
}

void presetRows(PlayState& state) {
  ImGui::SetNextItemWidth(220);
  // "##" hides the label but still gives the field its identity. The std::string overload lets the
  // path grow to any length.
  ImGui::InputText("##preset", &state.presetPath);
  ImGui::SameLine();
  if (ImGui::Button("Save preset")) ++state.presetSavesAsked;
  ImGui::SameLine();
  // A flag, unlike the save counter: asking twice before the loop acts loads once.
  if (ImGui::Button("Load preset")) state.loadPreset = true;
}

}  // namespace

Size playWindowSize(Size render) {
  constexpr int kScreenWidth = 1366;
  // The smallest of three limits, so the picture is never enlarged: 640x360 keeps scale 1 and
  // opens 1100x700, while 960x540 is scaled by 906 / 960 and opens 1366x700. A tall 400x1400 is
  // limited by height to 0.5 and opens 660x700.
  const double scale = std::min({1.0, static_cast<double>(kScreenWidth - kPanelWidth) / render.width,
                                 static_cast<double>(kPanelHeight) / render.height});
  return {static_cast<int>(render.width * scale) + kPanelWidth, kPanelHeight};
}

void drawPanel(PlayState& state, int windowWidth, int windowHeight, bool listWidgets) {
  // Position and size are given anew on each call, so the panel stays at the right edge when the
  // window is resized.
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth - kPanelWidth), 0));
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(kPanelWidth), static_cast<float>(windowHeight)));
  ImGui::Begin("Parameters", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
  parameterRows(state, listWidgets);
  ImGui::Separator();
  transportRows(state);
  ImGui::Separator();
  presetRows(state);
  ImGui::Separator();
  // Passed through "%s" so that a percent sign in a message, from a file name for instance, is not
  // read as a format.
  ImGui::TextWrapped("%s", state.message.c_str());
  ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
  ImGui::TextWrapped("keys: space pause, . step, s screenshot, r record, p save preset, l loop, f size follows window, q or Esc quit");
  ImGui::PopStyleColor();
  ImGui::End();
  // Output to a pipe is buffered, so without this a script waiting for the rectangles could get
  // them late.
  if (listWidgets) std::fflush(stdout);
}

void readShortcuts(PlayState& state, const std::vector<KeyPress>& presses) {
  // Presses made while typing are dropped here, not kept for later, so an "s" in the preset path
  // takes no screenshot.
  if (ImGui::GetIO().WantTextInput) return;
  for (const KeyPress& press : presses) {
    // Holding "." steps on; every other key acts once per press, not again while held.
    if (press.key == GLFW_KEY_PERIOD) ++state.stepsAsked;
    if (press.repeated) continue;
    // GLFW names keys by their place on a US layout, and KeyPress carries no modifiers, so Ctrl+S
    // acts like S.
    switch (press.key) {
      case GLFW_KEY_SPACE: state.playing = !state.playing; break;
      case GLFW_KEY_S: ++state.screenshotsAsked; break;
      case GLFW_KEY_R: ++state.recordTogglesAsked; break;
      case GLFW_KEY_P: ++state.presetSavesAsked; break;
      case GLFW_KEY_L: state.loop = !state.loop; break;
      case GLFW_KEY_F: state.sizeFollowsWindow = !state.sizeFollowsWindow; break;
      case GLFW_KEY_Q:
      case GLFW_KEY_ESCAPE: state.quit = true; break;
      default: break;
    }
  }
}

}  // namespace ruvofx
