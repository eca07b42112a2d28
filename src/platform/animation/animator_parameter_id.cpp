/*
 * Turns parameter names into integer ids shared by the whole process, with one mutex around the
 * tables. Ids count up from 0 in order of first use and are not given back.
 */
#include "platform/animation/animator_parameter_id.h"

#include <deque>
#include <map>
#include <mutex>

namespace mc {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, int, std::less<>> ids;
  std::deque<std::string> names;  // by id; a deque keeps the names where they are as it grows
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

AnimatorParameterId AnimatorParameterId::of(std::string_view name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.ids.find(name); it != r.ids.end()) return {it->second};
  // The count of names so far is also the index the new name gets, which lets name() look it up
  // directly.
  const int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(std::string(name), id);
  return {id};
}

const std::string& AnimatorParameterId::name() const {
  static const std::string none;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // The reference outlives the lock because entries are neither moved nor removed.
  return value >= 0 && value < static_cast<int>(r.names.size()) ? r.names[value] : none;
}

std::string AnimatorParameterKey::text() const {
  if (!byId_) return std::string(name_);
  const std::string& name = id_.name();
  return name.empty() ? "#" + std::to_string(id_.value) : name;
}

}  // namespace mc
