#include "platform/core/preference_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/file_backup.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"

namespace mc {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxReportedKeys = 20;

// A player's progress is a few hundred integers, some kilobytes of text. A store file many
// times larger than that is no store: it is moved aside unread, which also bounds what reading
// one can take (its parsed form is some tens of times its size).
constexpr size_t kMaxStoreBytes = 1u << 20;

}  // namespace

PreferenceStore::~PreferenceStore() {
  unlock();
}

void PreferenceStore::open(const std::string& path) {
  unlock();
  path_ = path;
  values_.clear();
  dirty_ = false;
  inMemory_ = false;
  saveProblem_.clear();
  if (path_.empty()) return;
  lock();
  if (!inMemory_) removeLeftoverTemporaries();
  read();
}

// Taken at open when the folder exists, else at the first save (which creates the folder).
void PreferenceStore::lock() {
  const std::string lockFile = path_ + ".lock";
  lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // Without a lock file (no folder yet, or an unwritable one) there is nothing to guard yet.
  if (lockFd_ < 0) {
    // A folder that refuses a new file will refuse the store too: said now, not at quit.
    if (errno != ENOENT) noteWriteProblem(std::strerror(errno));
    return;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
  ::close(lockFd_);
  lockFd_ = -1;
  inMemory_ = true;
  log_.error("Preference store " + path_ +
             " is in use by another instance; this run keeps its changes in memory");
}

void PreferenceStore::unlock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

// Temporary files of a killed run: only the lock holder may remove them.
void PreferenceStore::removeLeftoverTemporaries() {
  const fs::path file(path_);
  const std::string prefix = file.filename().string() + ".tmp";
  std::error_code ec;
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) fs::remove(entry.path(), ec);
}

void PreferenceStore::read() {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  std::string text, problem;
  nlohmann::json j;
  std::vector<BadJsonMember> unreadable;
  if (!readDataFile(path_, text, problem, kMaxStoreBytes) ||
      !parseJsonObject(text, j, unreadable, problem))
    return backUp(problem + "; started empty");
  size_t bad = 0;
  auto report = [&](const std::string& key, const std::string& found) {
    if (++bad <= kMaxReportedKeys)
      log_.error("Preference store " + path_ + ": " + quoteText(key) +
                 ": expected a 32-bit integer, found " + found);
  };
  for (const BadJsonMember& member : unreadable) report(member.key, member.problem);
  for (auto it = j.begin(); it != j.end(); ++it) {
    int64_t v = 0;
    if (codec::jsonInteger(it.value(), v) && v >= INT32_MIN && v <= INT32_MAX)
      values_[it.key()] = static_cast<int32_t>(v);
    else
      report(it.key(), codec::describe(it.value()));
  }
  if (bad == 0) return;
  if (bad > kMaxReportedKeys)
    log_.error("Preference store " + path_ + ": and " + std::to_string(bad - kMaxReportedKeys) +
               " more");
  backUp("kept the " + std::to_string(values_.size()) + " valid keys");
  // The cleaned store replaces the file at the next frame end.
  dirty_ = !inMemory_;
}

void PreferenceStore::backUp(const std::string& why) {
  if (inMemory_) {
    log_.error("Preference store " + path_ + ": " + why);
    return;
  }
  std::string problem;
  if (moveAside(path_, kBackups, problem)) {
    log_.error("Preference store " + path_ + ": " + why + "; the original is in " +
               backupName(path_, 0));
    return;
  }
  // Writing the store would destroy the only copy of what could not be read.
  inMemory_ = true;
  saveProblem_ = "could not be moved aside (" + problem + ")";
  log_.error("Preference store " + path_ + ": " + why +
             "; the original could not be moved aside (" + problem +
             "), so it is left as it is and this run keeps its changes in memory");
}

void PreferenceStore::noteWriteProblem(const std::string& why) {
  if (!saveProblem_.empty()) return;
  saveProblem_ = "could not be written (" + why + ")";
  log_.error("Preference store " + path_ + " could not be written (" + why +
             "): progress is not saved; trying again at the end of every frame and at quit");
}

int32_t PreferenceStore::getInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::setInt(std::string_view key, int32_t value) {
  // The file is JSON, whose keys must be UTF-8: refuse here, where the caller is known.
  if (!isValidUtf8(key)) {
    log_.error("Preference key " + quoteText(key) + " is not valid UTF-8; not stored");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  dirty_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const {
  return values_.count(key) > 0;
}

void PreferenceStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::deleteAll() {
  values_.clear();
  dirty_ = true;
}

void PreferenceStore::flush() {
  if (dirty_) save();
}

bool PreferenceStore::save() {
  if (path_.empty() || inMemory_) {
    dirty_ = false;
    return true;
  }
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // Per process, so two runs never write into one temporary file.
  const std::string temp = path_ + ".tmp." + std::to_string(::getpid());
  std::error_code ec;
  const fs::path folder = fs::path(path_).parent_path();
  fs::create_directories(folder, ec);
  if (lockFd_ < 0) {
    lock();
    if (inMemory_) return dirty_ = false, true;
  }
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f != nullptr;
  int why = f ? 0 : errno;
  if (f) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) why = errno;
  }
  if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) ok = false, why = errno;
  if (ok) {
    // The rename itself survives a power cut only once the folder is synced.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) ::fsync(dir), ::close(dir);
    if (!saveProblem_.empty()) log_.info("Preference store " + path_ + " is written again");
    saveProblem_.clear();
  } else {
    std::remove(temp.c_str());
    noteWriteProblem(why ? std::strerror(why) : "unknown reason");
  }
  dirty_ = !ok;
  return ok;
}

}  // namespace mc
