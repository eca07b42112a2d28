/*
 * Converts the argument of a call by name between text, the Arg variant and the type a method
 * declares. parseArg picks the variant's type from the text alone; argAs then reads it as the
 * wanted type, with a few conversions between bool, int and float, and gives an empty optional for
 * a misfit.
 */
#include "platform/core/arg.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace mc {

template <>
std::optional<bool> argAs<bool>(const Arg& arg) {
  if (auto b = std::get_if<bool>(&arg)) return *b;
  if (auto i = std::get_if<int>(&arg)) return *i != 0;
  return std::nullopt;
}

template <>
std::optional<int> argAs<int>(const Arg& arg) {
  if (auto i = std::get_if<int>(&arg)) return *i;
  if (auto b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
  return std::nullopt;
}

template <>
std::optional<float> argAs<float>(const Arg& arg) {
  if (auto f = std::get_if<float>(&arg)) return *f;
  // There is no way back: a float never fits an int parameter, not even 2.0.
  if (auto i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  return std::nullopt;
}

template <>
std::optional<std::string> argAs<std::string>(const Arg& arg) {
  if (auto s = std::get_if<std::string>(&arg)) return *s;
  return std::nullopt;
}

Arg parseArg(const std::string& text) {
  // Narrowest reading first: "1" becomes an int, "1.5" a float, "1.5x" stays text.
  if (text == "true") return true;
  if (text == "false") return false;
  int i = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
  // The whole text must be used up, so "12abc" is no integer; "3000000000" overflows int and goes
  // on to the float reading.
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return i;
  // Decimal reals only: "nan", "inf", hex and reals beyond float range stay text, which no
  // number parameter takes.
  float f = 0;
  auto [fend, fec] =
      std::from_chars(text.data(), text.data() + text.size(), f, std::chars_format::general);
  if (fec == std::errc() && fend == text.data() + text.size() && !text.empty() && std::isfinite(f))
    return f;
  return text;
}

std::string formatArg(const Arg& arg) {
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    // Writes six decimals, so 2.0f gives "2.000000", which parseArg reads as a float again.
    std::string operator()(float f) const { return std::to_string(f); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(V{}, arg);
}

}  // namespace mc
