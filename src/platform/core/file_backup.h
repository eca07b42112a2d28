#pragma once

#include <string>

namespace mc {

// Where the n-th newest backup of `path` goes: PATH.corrupt, then PATH.corrupt.1 and on.
std::string backupName(const std::string& path, int n);

// Moves a file that could not be read as it was aside to PATH.corrupt, the earlier backups up
// one number each (the oldest of `backups` goes). False with `problem` (the system's reason)
// when the file could not be moved: it is then where it was.
bool moveAside(const std::string& path, int backups, std::string& problem);

}  // namespace mc
