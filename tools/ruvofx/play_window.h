// The window of ruvofx play: GLFW with an OpenGL 4.1 core context and Dear ImGui on it.
#pragma once

#include <memory>
#include <string>

struct GLFWwindow;

namespace ruvofx {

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

 private:
  explicit PlayWindow(GLFWwindow* window) : window_(window) {}
  GLFWwindow* window_;
  bool imguiStarted_ = false;
};

}  // namespace ruvofx
