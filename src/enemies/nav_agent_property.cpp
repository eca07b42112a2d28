#include "enemies/nav_agent_property.h"

#include <nlohmann/json.hpp>

#include "platform/core/load_context.h"

namespace mc {

namespace {

constexpr std::pair<const char*, float NavAgentProperty::*> kValues[] = {
    {"height", &NavAgentProperty::height},
    {"radius", &NavAgentProperty::radius},
    {"speed", &NavAgentProperty::speed},
    {"angularspeed", &NavAgentProperty::angularspeed},
    {"StoppingDistance", &NavAgentProperty::StoppingDistance},
    {"CapsuleRadius", &NavAgentProperty::CapsuleRadius},
    {"CapsuleHeight", &NavAgentProperty::CapsuleHeight}};

// Fills `out` from `j`; on bad data returns false with the JSON path and what was expected.
bool read(const nlohmann::json& j, NavAgentProperty& out, std::string& where,
          std::string& expected) {
  if (!j.is_object()) {
    expected = "expected an object of navigation-agent values, found " + codec::describe(j);
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    where = "." + it.key();
    if (it.key() == "name") {
      if (!it->is_string()) {
        expected = "expected a text, found " + codec::describe(*it);
        return false;
      }
      out.name = it->get<std::string>();
      continue;
    }
    bool known = false;
    for (auto [key, member] : kValues) {
      if (it.key() != key) continue;
      known = true;
      if (!it->is_number()) {
        expected = "expected a number, found " + codec::describe(*it);
        return false;
      }
      out.*member = it->get<float>();
    }
    if (!known) {
      expected =
          "expected one of name, height, radius, speed, angularspeed, StoppingDistance, "
          "CapsuleRadius, CapsuleHeight";
      return false;
    }
  }
  return true;
}

}  // namespace

void FieldCodec<NavAgentProperty>::load(const nlohmann::json& j, NavAgentProperty& out,
                                        LoadContext& ctx, const std::string& path) {
  std::string where, expected;
  NavAgentProperty next = out;
  if (!read(j, next, where, expected)) return ctx.error(path + where, expected);
  out = next;
}

std::string FieldCodec<NavAgentProperty>::format(const NavAgentProperty& v) {
  nlohmann::json j;
  j["name"] = v.name;
  for (auto [key, member] : kValues) j[key] = v.*member;
  return j.dump();
}

bool FieldCodec<NavAgentProperty>::parse(const std::string& text, NavAgentProperty& out, World&) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  std::string where, expected;
  NavAgentProperty next = out;
  if (j.is_discarded() || !read(j, next, where, expected)) return false;
  out = next;
  return true;
}

}  // namespace mc
