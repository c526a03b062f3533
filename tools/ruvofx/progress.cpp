#include "tools/ruvofx/progress.h"

#include <cmath>

namespace ruvofx {

Progress::Progress(int total, bool shown) : total_(total), shown_(shown), start_(std::chrono::steady_clock::now()) {}

std::string Progress::line(int done, int total, double seconds) {
  constexpr int kWidth = 24;
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  std::string bar = "[" + std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(kWidth - filled), '.') + "]";
  char text[128];
  const double fps = seconds > 0 ? done / seconds : 0;
  if (fps > 0 && done < total) {
    const long left = std::lround((total - done) / fps);
    std::snprintf(text, sizeof text, " %d/%d frames  %.1f fps  %ld:%02ld left", done, total, fps, left / 60, left % 60);
  } else {
    std::snprintf(text, sizeof text, " %d/%d frames  %.1f fps", done, total, fps);
  }
  return bar + text;
}

void Progress::update(int done) {
  if (!shown_) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::string text = line(done, total_, seconds);
  // Spaces cover what a longer earlier line left on the right (no terminal escapes: the Windows
  // console does not read them by default).
  const size_t length = text.size();
  if (length < drawnLength_) text.append(drawnLength_ - length, ' ');
  drawnLength_ = length;
  std::fprintf(stderr, "\r%s", text.c_str());
  std::fflush(stderr);
}

void Progress::end() {
  if (drawnLength_ > 0) std::fputc('\n', stderr);
  drawnLength_ = 0;
}

}  // namespace ruvofx
