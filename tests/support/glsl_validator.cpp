/*
 * Writes the text to a file, runs the validator on it through the shell and returns its status
 * with everything it printed.
 */
#include "tests/support/glsl_validator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace validator {

Result Validate(const std::string& fileName, const std::string& text) {
  const std::string path = ::testing::TempDir() + "ruvo_" + fileName;
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // validator opens it.
  std::ofstream(path, std::ios::binary) << text;
  const std::string logPath = path + ".log";
  const int status = std::system((std::string(GLSLANG_VALIDATOR) + " " + path + " > " + logPath + " 2>&1").c_str());
  std::stringstream log;
  log << std::ifstream(logPath).rdbuf();
  return {status, log.str()};
}

}  // namespace validator
