// What keeps a render from destroying a file the user has: it never writes over its own input,
// and never mixes its frames with those an earlier render left in the same folder.
#pragma once

#include <string>
#include <vector>

namespace ruvofx {

// True when two paths lead to one file or folder: the same path once resolved (links followed,
// "." and ".." gone), or the same file by the file system's identity (a hard link).
bool samePlace(const std::string& a, const std::string& b);

// Refuses an output that is one of the files or folders the render reads.
bool refuseWritingOverInputs(const std::string& out, const std::vector<std::string>& inputs, std::string* error);

// True for the names a render gives its frames: frame_ and digits, then .png.
bool isFrameName(const std::string& name);

// A folder of frames holds one render only: refuses a folder that already holds frames unless
// `overwrite` asks to replace them, and even then when one of those frames is an input.
bool checkFrameFolder(const std::string& dir, bool overwrite, const std::vector<std::string>& inputs,
                      std::string* error);

// Removes the frames an earlier render left in `dir`; every other file stays.
bool removeOldFrames(const std::string& dir, std::string* error);

}  // namespace ruvofx
