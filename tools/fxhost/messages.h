// The tools' messages to the user, each on a line of its own on standard error.
#pragma once

#include <string>

namespace fxhost {

// "error: <message>".
void printError(const std::string& message);
// "warning: <message>": the command goes on, but the user should know.
void printWarning(const std::string& message);

}  // namespace fxhost
