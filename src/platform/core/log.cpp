#include "platform/core/log.h"

#include <algorithm>

#include "platform/core/object.h"

namespace mc {

Log::Log() = default;

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::info(std::string_view text, const Object* context) {
  write(LogLevel::Info, text, context);
}

void Log::warning(std::string_view text, const Object* context) {
  write(LogLevel::Warning, text, context);
}

void Log::error(std::string_view text, const Object* context) {
  write(LogLevel::Error, text, context);
}

void Log::write(LogLevel level, std::string_view text, const Object* context) {
  LogLine& line = lines_.emplace_back();
  line.level = level;
  line.text = std::string(text);
  if (context) line.context = context->name();
  // Multi-line texts are written as they are; each capture entry is one call.
  if (echo_) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  }
  if (file_) {
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
}

bool Log::openFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  // What was said before the file was named (the world's start: the stores it opened) is in it too.
  for (const LogLine& line : lines_) {
    std::fwrite(line.text.data(), 1, line.text.size(), file_);
    std::fputc('\n', file_);
  }
  std::fflush(file_);
  return true;
}

bool Log::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text == text; });
}

int Log::count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace mc
