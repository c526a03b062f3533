/*
 * Splices shared GLSL pieces into a program directly after its first line, numbering each as its
 * own source string.
 */
#include "fields/program_text.h"

namespace fields {

std::string WithPieces(const char* program, std::initializer_list<const char*> pieces) {
  const std::string text = program;
  const size_t afterVersion = text.find('\n') + 1;
  std::string assembled = text.substr(0, afterVersion);
  int source = 1;
  for (const char* piece : pieces) {
    assembled += "#line 1 " + std::to_string(source++) + "\n";
    assembled += piece;
    assembled += "\n";
  }
  // The remaining text starts at the program's second line, hence 2.
  assembled += "#line 2 0\n";
  assembled += text.substr(afterVersion);
  return assembled;
}

}  // namespace fields
