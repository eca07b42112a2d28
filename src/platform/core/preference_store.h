#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace mc {

class Log;

// 32-bit integers under text keys, kept in a JSON file. Writes are atomic (a temporary file of
// this process, flush, sync, rename), so a kill at any moment leaves the old or the new file.
// One process owns a store file at a time (a lock beside it); a second one reads the values
// and keeps its changes in memory.
class PreferenceStore {
 public:
  explicit PreferenceStore(Log& log) : log_(log) {}
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Reads the file. Entries that are not 32-bit integers (or not JSON at all) are logged and
  // dropped, the others kept; a file that is not a JSON object of at most 1 MB is logged and the
  // store starts empty. Either way the original is kept as PATH.corrupt (the earlier backups as
  // PATH.corrupt.1 to .4); when it cannot be moved there, the store keeps its changes in memory
  // so the original is not overwritten.
  void open(const std::string& path);

  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
  // Keys must be valid UTF-8 (the file is JSON); others are refused with a log line.
  void setInt(std::string_view key, int32_t value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes when anything changed since the last successful write (the world calls it every
  // frame end and at quit), so a failed write is tried again.
  void flush();
  // Writes now; false (logged once until a write succeeds) when the file cannot be written.
  bool save();
  // Why this run's progress is not being saved ("could not be written (No space left on
  // device)"), or empty. Set when a write fails (or the folder refuses new files at open) and
  // when a file that could not be read cannot be moved aside; cleared when a write succeeds.
  const std::string& saveProblem() const { return saveProblem_; }
  const std::string& path() const { return path_; }
  const std::map<std::string, int32_t, std::less<>>& values() const { return values_; }
  // True when another process owns the file: nothing is written.
  bool inMemory() const { return inMemory_; }

  static constexpr int kBackups = 5;

 private:
  void lock();
  void unlock();
  void removeLeftoverTemporaries();
  void read();
  void backUp(const std::string& why);
  void noteWriteProblem(const std::string& why);

  Log& log_;
  std::string path_;
  std::map<std::string, int32_t, std::less<>> values_;
  bool dirty_ = false;
  bool inMemory_ = false;
  std::string saveProblem_;
  int lockFd_ = -1;
};

}  // namespace mc
