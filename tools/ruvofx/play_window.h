// The window of ruvofx play: GLFW with an OpenGL 4.1 core context and Dear ImGui on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct GLFWwindow;

namespace ruvofx {

// A key that went down, or repeated while held, between two frames.
struct KeyPress {
  int key = 0;  // GLFW_KEY_*
  bool repeated = false;
};

class PlayWindow {
 public:
  // Null with the reason when no window or context can be made (no display, no GL 4.1 core).
  static std::unique_ptr<PlayWindow> open(int width, int height, const std::string& title, std::string* error);
  ~PlayWindow();
  PlayWindow(const PlayWindow&) = delete;
  PlayWindow& operator=(const PlayWindow&) = delete;

  bool closeRequested() const;
  // Events in, a new ImGui frame begun, the framebuffer cleared.
  void beginFrame();
  // The panel drawn over everything and the frame shown.
  void endFrame();
  int framebufferWidth() const;
  int framebufferHeight() const;

  // The keys pressed since the last call, in order. A press shorter than a frame is down and up
  // again before the next frame looks, so the keyboard's state would miss it: every press is kept
  // as it arrives instead, and acts once however long it was held.
  std::vector<KeyPress> takeKeyPresses();

 private:
  explicit PlayWindow(GLFWwindow* window) : window_(window) {}
  static void keyEvent(GLFWwindow* window, int key, int scancode, int action, int mods);
  GLFWwindow* window_;
  bool imguiStarted_ = false;
  std::vector<KeyPress> keyPresses_;
};

}  // namespace ruvofx
