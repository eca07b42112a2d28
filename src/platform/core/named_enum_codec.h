/*
 * Reads and writes an enum through a table of names, in which the enumerator of value i must stand
 * at position i. JSON and plain text both end in fromName, so they accept the same names and the
 * same index range.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/field_codec.h"

namespace mc {

// Enum fields written by name in data and text ("box", "point"); their index is accepted too.
template <class E, const auto& Names>
struct NamedEnumCodec : PlainCodec<E> {
  static bool fromName(std::string_view name, E& out) {
    for (size_t i = 0; i < Names.size(); ++i)
      if (Names[i] == name) return out = static_cast<E>(i), true;
    // Reached only when no name matched. With two names, "1" gives the second enumerator and "2"
    // is refused, leaving `out` as it was.
    int index = -1;
    if (!codec::parseInt(std::string(name), index) || index < 0 ||
        index >= static_cast<int>(Names.size()))
      return false;
    out = static_cast<E>(index);
    return true;
  }
  static std::string expected() {
    std::string s = "expected one of";
    for (size_t i = 0; i < Names.size(); ++i)
      s += std::string(i ? ", " : " ") + "\"" + std::string(Names[i]) + "\"";
    return s;
  }
  static void load(const nlohmann::json& j, E& out, LoadContext& ctx, const std::string& path) {
    int64_t index = 0;
    // An integer takes the way through its decimal text, so 1 meets the same range check as "1".
    const bool ok = (codec::isText(j) && fromName(codec::asText(j), out)) ||
                    (codec::jsonInteger(j, index) && fromName(std::to_string(index), out));
    if (!ok) ctx.error(path, expected() + ", found " + codec::describe(j));
  }
  static std::string format(E v) {
    const size_t i = static_cast<size_t>(v);
    // A value outside the table is written as its number.
    return i < Names.size() ? std::string(Names[i]) : std::to_string(i);
  }
  static bool parse(const std::string& text, E& out, World&) { return fromName(text, out); }
};

}  // namespace mc
