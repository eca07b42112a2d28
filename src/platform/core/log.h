#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mc {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  std::string context;  // name of the context object, empty when none
};

// The engine's log: every line goes to the capture (read by tests and the runner), to stdout
// when enabled, and to a file when one is set.
class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void info(std::string_view text, const Object* context = nullptr);
  void warning(std::string_view text, const Object* context = nullptr);
  void error(std::string_view text, const Object* context = nullptr);
  void write(LogLevel level, std::string_view text, const Object* context = nullptr);

  void setEcho(bool echo) { echo_ = echo; }
  // Every line from now on also goes to the file, which starts with the lines said so far.
  bool openFile(const std::string& path);

  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  bool echo_ = false;
  std::FILE* file_ = nullptr;
};

}  // namespace mc
