#pragma once

#include <optional>

namespace mc {

class Runner;
struct ScriptCommand;

// The comparison forms of `expect`:
//   expect TARGET OP VALUE          OP one of == != < <= > >= (the ordered ones for numbers)
//   expect TARGET within D of VALUE (numbers, vectors, headings)
// TARGET is TYPE.FIELD, PATH:TYPE.FIELD, PATH:Transform.position or PATH:Transform.heading.
// Returns the command's exit code, or nothing when the words are none of these forms.
std::optional<int> expectComparison(Runner& runner, const ScriptCommand& c);

// `print TARGET`: logs "print TARGET = VALUE" with every digit of a number or position, so a log
// shows where a run went (the determinism test compares two runs' logs byte for byte).
int printTarget(Runner& runner, const ScriptCommand& c);

}  // namespace mc
