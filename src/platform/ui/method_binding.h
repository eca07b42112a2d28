#pragma once

#include <string>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/field_codec.h"

namespace mc {

class Object;

// A call set in scene data: a component (by its object and class) and a method name with an
// optional argument, e.g. {"target": "gm", "type": "GameManager", "method": "OnTapPause"}.
struct MethodBinding {
  Ref<Object> target;
  std::string type;
  std::string method;
  Arg arg;

  // Calls the bound method; false (and a log line) when the target or method is gone.
  bool invoke() const;
  bool operator==(const MethodBinding&) const = default;
};

void invokeAll(const std::vector<MethodBinding>& bindings);

template <>
struct FieldCodec<MethodBinding> {
  static void load(const nlohmann::json& j, MethodBinding& out, LoadContext& ctx,
                   const std::string& path);
  static std::string format(const MethodBinding& v);
  static bool parse(const std::string& text, MethodBinding& out, World& world);
  static bool equals(const MethodBinding& v, const std::string& text, World&) {
    return format(v) == text;
  }
  static void copy(const MethodBinding& from, MethodBinding& to, const CopyMap& map);
};

}  // namespace mc
