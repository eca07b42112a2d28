#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mc {

// One line of a runner script, split into words ("quoted text" is one word).
struct ScriptCommand {
  int line = 0;
  std::string text;
  std::vector<std::string> words;
};

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;
};

// Reads a script; on a syntax error returns nothing with `error` as `file:line: what`.
std::optional<Script> readScript(const std::string& file, std::string& error);
std::optional<std::vector<std::string>> splitWords(const std::string& line, std::string& error);

}  // namespace mc
