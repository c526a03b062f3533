/*
 * Owns the player's window, its OpenGL context and the ImGui setup drawn into it. open() builds
 * them in order and the destructor takes them down in reverse. Each frame runs from beginFrame,
 * which gathers events and queues key presses, to endFrame, which draws ImGui over whatever was
 * rendered in between and swaps the buffers.
 */
#include "tools/ruvofx/play_window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

namespace ruvofx {
namespace {

// GLFW's error callback has no user pointer and its text lasts only for the call, so a copy is
// kept here.
std::string lastGlfwError;

void noteGlfwError(int, const char* description) { lastGlfwError = description ? description : "unknown"; }

}  // namespace

std::unique_ptr<PlayWindow> PlayWindow::open(int width, int height, const std::string& title, std::string* error) {
  // Set before glfwInit so that a failing start has its reason recorded.
  glfwSetErrorCallback(noteGlfwError);
  if (!glfwInit()) {
    *error = "cannot open a window: " + lastGlfwError;
    return nullptr;
  }
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  // macOS grants a core context of this version only when forward compatibility is asked for.
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  GLFWwindow* window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  if (!window) {
    *error = "cannot make a window with an OpenGL 4.1 core context: " + lastGlfwError;
    glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  std::unique_ptr<PlayWindow> play(new PlayWindow(window));
  // Before ImGui's backend installs its own callbacks, which then pass every key on to ours.
  glfwSetWindowUserPointer(window, play.get());
  glfwSetKeyCallback(window, keyEvent);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // the layout is ours; no imgui.ini in the user's folder
  // Tighter rows than ImGui's default, so every parameter and the transport fit on one panel.
  ImGui::GetStyle().ItemSpacing.y = 3;
  ImGui::GetStyle().FramePadding.y = 2;
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL3_Init("#version 410 core");
  play->imguiStarted_ = true;
  return play;
}

PlayWindow::~PlayWindow() {
  // The backends free their GL objects while the context still exists, so they go before the
  // window.
  if (imguiStarted_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
  }
  glfwDestroyWindow(window_);
  glfwTerminate();
}

void PlayWindow::keyEvent(GLFWwindow* window, int key, int, int action, int) {
  auto* play = static_cast<PlayWindow*>(glfwGetWindowUserPointer(window));
  if (play && (action == GLFW_PRESS || action == GLFW_REPEAT)) play->keyPresses_.push_back({key, action == GLFW_REPEAT});
}

std::vector<KeyPress> PlayWindow::takeKeyPresses() {
  std::vector<KeyPress> presses;
  // The swap empties the queue, so a press is handed out once.
  presses.swap(keyPresses_);
  return presses;
}

bool PlayWindow::closeRequested() const { return glfwWindowShouldClose(window_); }

void PlayWindow::beginFrame() {
  // Polling first runs keyEvent and feeds ImGui's callbacks, so this frame already sees the new
  // input.
  glfwPollEvents();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
}

void PlayWindow::endFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glfwSwapBuffers(window_);
}

// Counted in pixels, which on a scaled display can exceed the window's size: 1366 wide at 2x gives
// 2732.
int PlayWindow::framebufferWidth() const {
  int width = 0, height = 0;
  glfwGetFramebufferSize(window_, &width, &height);
  return width;
}

int PlayWindow::framebufferHeight() const {
  int width = 0, height = 0;
  glfwGetFramebufferSize(window_, &width, &height);
  return height;
}

}  // namespace ruvofx
