// The exit statuses every tool gives alike, one meaning each, so a script can tell what to fix.
// A tool adds its own from 3 up.
#pragma once

namespace fxhost {

constexpr int kExitOk = 0;
constexpr int kExitPlugin = 1;  // the plugin cannot be loaded or run, or broke the host's GL contract
constexpr int kExitUsage = 2;   // the command line: an unknown option or parameter, a bad value

}  // namespace fxhost
