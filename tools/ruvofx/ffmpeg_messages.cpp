/*
 * Rewrites error text by plain substring replacement. The "file:" form must go first, since
 * replacing the bare name first would leave its prefix behind.
 */
#include "tools/ruvofx/ffmpeg_messages.h"

namespace ruvofx {
namespace {

void replaceAll(std::string* text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  // Resuming after the inserted text avoids an endless loop when `to` contains `from`.
  for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
}

}  // namespace

std::string inUserTerms(std::string text, const std::string& given, const std::string& user) {
  replaceAll(&text, "file:" + given, user);
  if (given != user) replaceAll(&text, given, user);
  replaceAll(&text, ": " + user + ": ", ": ");
  return text;
}

}  // namespace ruvofx
