#include "platform/core/preference_store.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/json_file.h"
#include "platform/core/log.h"

namespace mc {

namespace fs = std::filesystem;

void PreferenceStore::open(const std::string& path) {
  path_ = path;
  values_.clear();
  dirty_ = false;
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  if (!in) problem = "cannot be read";
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (problem.empty() && (j.is_discarded() || !j.is_object())) problem = "is not a JSON object";
  if (problem.empty()) {
    for (auto& [key, value] : j.items()) {
      if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
          value.get<int64_t>() > INT32_MAX) {
        problem = "has a value that is not a 32-bit integer under \"" + key + "\"";
        break;
      }
      values_[key] = value.get<int32_t>();
    }
  }
  if (problem.empty()) return;
  values_.clear();
  const std::string aside = path_ + ".corrupt";
  fs::rename(path_, aside, ec);
  log_.error("Preference store " + path_ + " " + problem + "; moved to " + aside +
             " and started empty");
}

int32_t PreferenceStore::getInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::setInt(std::string_view key, int32_t value) {
  // The file is JSON, whose keys must be UTF-8: refuse here, where the caller is known.
  if (!isValidUtf8(key)) {
    log_.error("Preference key " +
               nlohmann::json(std::string(key))
                   .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) +
               " is not valid UTF-8; not stored");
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
  dirty_ = false;
  if (path_.empty()) return true;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  const std::string text = j.dump(2) + "\n";
  const std::string temp = path_ + ".tmp";
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f != nullptr;
  if (f) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) ok = std::rename(temp.c_str(), path_.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    log_.error("Preference store " + path_ + " could not be written");
  }
  return ok;
}

}  // namespace mc
