// Windows: WGL needs a window's device context, so we make a hidden one. A core context can only
// be asked for through wglCreateContextAttribsARB, which a legacy context must be current to find.
#include <windows.h>

#include "tools/fxhost/gl_context_native.h"

namespace fxhost::detail {
namespace {

// From WGL_ARB_create_context / _profile; declared here because no system GL header is used.
constexpr int WGL_CONTEXT_MAJOR_VERSION_ARB = 0x2091;
constexpr int WGL_CONTEXT_MINOR_VERSION_ARB = 0x2092;
constexpr int WGL_CONTEXT_PROFILE_MASK_ARB = 0x9126;
constexpr int WGL_CONTEXT_CORE_PROFILE_BIT_ARB = 0x0001;
using CreateContextAttribsFn = HGLRC(WINAPI*)(HDC, HGLRC, const int*);

const wchar_t kWindowClass[] = L"fxhost_gl_window";

std::string lastErrorText(const char* what) {
  return std::string(what) + " failed (Windows error " + std::to_string(GetLastError()) + ")";
}

// Owns the window, its device context and the GL context. They are released in the reverse order
// of their making, since each depends on the one before it.
class WglContext : public GLContext {
 public:
  WglContext(HWND window, HDC dc, HGLRC context) : window_(window), dc_(dc), context_(context) {}
  ~WglContext() override {
    // Taken off the thread before it is deleted, so that no deleted context stays current.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context_);
    ReleaseDC(window_, dc_);
    DestroyWindow(window_);
  }
  std::string description() const override { return describeCurrentContext(); }

 private:
  HWND window_;
  HDC dc_;
  HGLRC context_;
};

}  // namespace

std::unique_ptr<GLContext> createNativeContext(std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  HINSTANCE module = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass = {};
  // Gives the window a device context of its own for its whole life, so the one fetched below can
  // be kept along with its pixel format.
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = module;
  windowClass.lpszClassName = kWindowClass;
  // A second context in the same process finds the class already there, which is fine.
  if (!RegisterClassW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return fail(lastErrorText("RegisterClass"));
  // Created without WS_VISIBLE and not shown afterwards, so it stays hidden; it is there for its
  // device context.
  HWND window = CreateWindowExW(0, kWindowClass, L"fxhost", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64,
                                nullptr, nullptr, module, nullptr);
  if (!window) return fail(lastErrorText("CreateWindow"));
  HDC dc = GetDC(window);

  // Undoes everything made so far, for failures after the window exists. `context` is the one
  // still to be deleted, or null if there is none. Callers build `why` as an argument, so its
  // error code is read before the releases here can change it.
  auto cleanUp = [&](const std::string& why, HGLRC context) {
    if (context) {
      wglMakeCurrent(nullptr, nullptr);
      wglDeleteContext(context);
    }
    ReleaseDC(window, dc);
    DestroyWindow(window);
    return fail(why);
  };

  PIXELFORMATDESCRIPTOR format = {};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 32;
  format.cAlphaBits = 8;
  format.iLayerType = PFD_MAIN_PLANE;
  int formatIndex = ChoosePixelFormat(dc, &format);
  // The pixel format has to be set before a context is made on this device context, and a window
  // takes one only once. The legacy and the core context therefore share it.
  if (!formatIndex || !SetPixelFormat(dc, formatIndex, &format))
    return cleanUp(lastErrorText("choosing a pixel format"), nullptr);

  HGLRC legacy = wglCreateContext(dc);
  // If the creation itself failed, `legacy` is null and cleanUp skips the context part.
  if (!legacy || !wglMakeCurrent(dc, legacy)) return cleanUp(lastErrorText("wglCreateContext"), legacy);
  // wglGetProcAddress finds driver functions only while a context is current, which is what the
  // legacy one is for.
  auto createContextAttribs =
      reinterpret_cast<CreateContextAttribsFn>(reinterpret_cast<void*>(wglGetProcAddress("wglCreateContextAttribsARB")));
  if (!createContextAttribs) return cleanUp("the driver has no wglCreateContextAttribsARB", legacy);

  const int attribs[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, 4, WGL_CONTEXT_MINOR_VERSION_ARB, 1,
                         WGL_CONTEXT_PROFILE_MASK_ARB, WGL_CONTEXT_CORE_PROFILE_BIT_ARB, 0};
  // The null second argument means that nothing is shared with the legacy context.
  HGLRC core = createContextAttribs(dc, nullptr, attribs);
  // The legacy context has done its work whether or not the core one was made, so it goes before
  // the result is looked at. After this nothing is current, and a failed creation leaves cleanUp
  // no context to delete.
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(legacy);
  if (!core) return cleanUp(lastErrorText("wglCreateContextAttribsARB(4.1 core)"), nullptr);
  if (!wglMakeCurrent(dc, core)) return cleanUp(lastErrorText("wglMakeCurrent"), core);
  return std::make_unique<WglContext>(window, dc, core);
}

}  // namespace fxhost::detail
