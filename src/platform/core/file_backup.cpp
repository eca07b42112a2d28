/*
 * Renames a file into a numbered chain of backups, shifting the older ones first so the newest
 * name is free.
 */
#include "platform/core/file_backup.h"

#include <filesystem>

namespace mc {

namespace fs = std::filesystem;

std::string backupName(const std::string& path, int n) {
  return path + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
}

bool moveAside(const std::string& path, int backups, std::string& problem) {
  std::error_code ec;
  fs::remove(backupName(path, backups - 1), ec);
  // Goes from oldest to newest so no backup overwrites another: with 3 backups, .corrupt.1 becomes
  // .corrupt.2, then .corrupt becomes .corrupt.1.
  for (int n = backups - 2; n >= 0; --n)
    if (fs::exists(backupName(path, n), ec))
      fs::rename(backupName(path, n), backupName(path, n + 1), ec);
  // Errors from removing or shifting old backups don't count; only the next rename decides the
  // result.
  ec.clear();
  fs::rename(path, backupName(path, 0), ec);
  if (ec) problem = ec.message();
  return !ec;
}

}  // namespace mc
