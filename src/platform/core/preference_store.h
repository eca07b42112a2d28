#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace mc {

class Log;

// 32-bit integers under text keys, kept in a JSON file. Writes are atomic (temporary file,
// flush, rename), so a kill at any moment leaves the old or the new file.
class PreferenceStore {
 public:
  explicit PreferenceStore(Log& log) : log_(log) {}

  // Reads the file; a corrupt or unreadable one is logged, moved aside and replaced by an
  // empty store.
  void open(const std::string& path);

  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
  void setInt(std::string_view key, int32_t value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes when anything changed since the last write (the world calls it every frame end).
  void flush();
  // Writes now; false (and a log line) when the file cannot be written.
  bool save();
  const std::string& path() const { return path_; }

 private:
  Log& log_;
  std::string path_;
  std::map<std::string, int32_t, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace mc
