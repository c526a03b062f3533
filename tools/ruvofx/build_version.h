// The version of this build, for `ruvofx --version`, `ruvofx info` and the release archives' names.
#pragma once

namespace ruvofx {

// The project's version and the commit the build was made from: "1.0-abc1234", or "1.0-unknown"
// for sources outside a git checkout. Written at build time (cmake/WriteBuildVersion.cmake).
const char* buildVersion();

}  // namespace ruvofx
