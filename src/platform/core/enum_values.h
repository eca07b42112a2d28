#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

namespace mc {

namespace enum_detail {

constexpr int kFirst = -64;
constexpr int kCount = 320;  // values -64 to 255

// The compiler spells a template argument by its enumerator name when the value has one and
// as a cast ("(mc::Key)99") or a bare number when it has none.
template <class E, E V>
constexpr bool named() {
  constexpr std::string_view f = __PRETTY_FUNCTION__;
  constexpr auto at = f.rfind("V = ");
  if (at == std::string_view::npos) return false;
  const char c = f[at + 4];
  return c != '(' && c != '-' && !(c >= '0' && c <= '9');
}

template <class E, int... I>
constexpr std::array<bool, sizeof...(I)> table(std::integer_sequence<int, I...>) {
  using U = std::underlying_type_t<E>;
  constexpr auto lo = static_cast<int64_t>(std::numeric_limits<U>::min());
  constexpr auto hi = static_cast<int64_t>(std::numeric_limits<U>::max());
  return {((kFirst + I >= lo && kFirst + I <= hi) &&
           named<E, static_cast<E>(static_cast<U>(kFirst + I))>())...};
}

}  // namespace enum_detail

// Whether `value` is one of E's enumerators. Enumerators from -64 to 255 are known; data never
// names others.
template <class E>
bool isEnumValue(int64_t value) {
  static constexpr auto known =
      enum_detail::table<E>(std::make_integer_sequence<int, enum_detail::kCount>{});
  const int64_t i = value - enum_detail::kFirst;
  return i >= 0 && i < enum_detail::kCount && known[static_cast<size_t>(i)];
}

}  // namespace mc
