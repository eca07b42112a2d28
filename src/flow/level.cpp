#include "flow/level.h"

#include <nlohmann/json.hpp>

namespace mc {

namespace {

constexpr std::pair<const char*, int32_t Level::*> kCounts[] = {
    {"TargetTrafficCarsKills", &Level::TargetTrafficCarsKills},
    {"TargetPoliceKills", &Level::TargetPoliceKills},
    {"TargetRobotKills", &Level::TargetRobotKills}};

// Fills `out` from `j`; on bad data returns false with the JSON path and what was expected.
bool read(const nlohmann::json& j, Level& out, std::string& where, std::string& expected) {
  if (!j.is_object()) {
    expected = "expected an object of level targets, found " + codec::describe(j);
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    where = "." + key;
    bool known = false;
    for (auto [name, member] : kCounts) {
      if (key != name) continue;
      known = true;
      int64_t count = 0;
      if (!codec::jsonInteger(v, count) || count < INT32_MIN || count > INT32_MAX) {
        expected = "expected a 32-bit integer, found " + codec::describe(v);
        return false;
      }
      out.*member = static_cast<int32_t>(count);
    }
    if (key == "TargetTime") {
      known = true;
      if (!jsonFloat(v, out.TargetTime)) {
        expected = "expected a number of seconds, found " + codec::describe(v);
        return false;
      }
    } else if (key == "freemode") {
      known = true;
      if (!v.is_boolean()) {
        expected = "expected true or false, found " + codec::describe(v);
        return false;
      }
      out.freemode = v.get<bool>();
    }
    // A misspelt key would silently leave a target at 0.
    if (!known) {
      expected =
          "expected one of TargetTrafficCarsKills, TargetPoliceKills, TargetRobotKills, "
          "TargetTime, freemode";
      return false;
    }
  }
  return true;
}

}  // namespace

void FieldCodec<Level>::load(const nlohmann::json& j, Level& out, LoadContext& ctx,
                             const std::string& path) {
  std::string where, expected;
  Level next = out;
  if (!read(j, next, where, expected)) return ctx.error(path + where, expected);
  out = next;
}

std::string FieldCodec<Level>::format(const Level& v) {
  nlohmann::json j;
  for (auto [name, member] : kCounts) j[name] = v.*member;
  j["TargetTime"] = v.TargetTime;
  j["freemode"] = v.freemode;
  return j.dump();
}

bool FieldCodec<Level>::parse(const std::string& text, Level& out, World&) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  std::string where, expected;
  Level next = out;
  if (j.is_discarded() || !read(j, next, where, expected)) return false;
  out = next;
  return true;
}

}  // namespace mc
