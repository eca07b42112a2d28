#pragma once

#include <optional>
#include <string>
#include <variant>

namespace mc {

// The optional argument of a call by name (UI bindings, scheduled calls, the runner's `call`).
using Arg = std::variant<std::monostate, bool, int, float, std::string>;

// Converts an argument to a parameter type; empty when it does not fit.
template <class P>
std::optional<P> argAs(const Arg& arg);

// Reads a text argument as the runner writes it: true/false, integer, real, or text.
Arg parseArg(const std::string& text);
std::string formatArg(const Arg& arg);

}  // namespace mc
