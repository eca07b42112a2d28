/*
 * Turns a script file into a list of commands, each with its line number, text and words.
 * readScript checks the file, loads it whole and passes each line that is neither blank nor a
 * comment to splitWords. The first problem ends the reading with no result and a message in error,
 * to which readScript adds the file and line number.
 */
#include "app/script.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/json_file.h"

namespace mc {

std::optional<std::vector<std::string>> splitWords(const std::string& line, std::string& error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    // A quote is special only at the start of a word: "Main Menu" is one word and "" an empty one,
    // while a"b c" splits into a"b and c".
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char ch = line[i++];
        // A backslash that ends the line has nothing to escape and is kept as a character; the
        // quote then counts as unclosed.
        if (ch == '\\' && i < line.size()) {
          const char escaped = line[i++];
          word += escaped == 'n' ? '\n' : escaped;  // \n: a line break inside a label text
        } else if (ch == '"') {
          closed = true;
          break;
        } else
          word += ch;
      }
      if (!closed) {
        error = "unclosed quote";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<Script> readScript(const std::string& file, std::string& error) {
  std::string text, problem;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = file + ": script file not found";
    return std::nullopt;
  }
  // A folder or a device would read as an empty script that passes.
  std::size_t size = 0;
  if (!checkDataFile(file, size, problem)) {
    error = file + ": cannot be read: " + problem;
    return std::nullopt;
  }
  // Binary mode keeps the bytes read equal to the size found above; the carriage returns this
  // leaves are treated as blanks.
  std::ifstream in(file, std::ios::binary);
  text.assign(size, '\0');
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
    error = file + ": the script file cannot be read";
    return std::nullopt;
  }
  // An editor's byte-order mark is not part of the first command.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  Script script;
  script.file = file;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (const size_t nul = line.find('\0'); nul != std::string::npos) {
      error =
          file + ":" + std::to_string(number) + ": a NUL byte at column " + std::to_string(nul + 1);
      return std::nullopt;
    }
    size_t first = line.find_first_not_of(" \t\r");
    // Only a # that comes first on the line starts a comment; a later one belongs to its word.
    if (first == std::string::npos || line[first] == '#') continue;
    std::string why;
    auto words = splitWords(line, why);
    if (!words) {
      error = file + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    script.commands.push_back({number, line.substr(first), std::move(*words)});
  }
  return script;
}

}  // namespace mc
