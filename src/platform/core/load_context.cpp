#include "platform/core/load_context.h"

#include <algorithm>

#include "platform/core/template_library.h"
#include "platform/core/world.h"

namespace mc {

void ErrorLines::add(const std::string& path, const std::string& what) {
  // An empty path carries a finished line from another file (a template's own errors).
  const std::string line = path.empty() ? what : file_ + ": " + path + ": " + what;
  // A field is reported once: a second complaint about its value follows from the first. Checks
  // of a whole component (path ".fields") are each their own error.
  const bool field = !path.empty() && !path.ends_with(".fields");
  if (field && (path == lastPath_ || std::find(paths_.begin(), paths_.end(), path) != paths_.end()))
    return;
  if (std::find(lines_.begin(), lines_.end(), line) != lines_.end()) return;
  lastPath_ = path;
  if (field && lines_.size() < kMaxErrorLines) paths_.push_back(path);
  if (lines_.size() < kMaxErrorLines) {
    lines_.push_back(line);
    return;
  }
  ++more_;
  const std::string summary = file_ + ": and " + std::to_string(more_) + " more errors";
  if (more_ == 1)
    lines_.push_back(summary);
  else
    lines_.back() = summary;
}

void LoadContext::error(const std::string& path, const std::string& expected) {
  errors_.add(path, expected);
}

const Template* LoadContext::findTemplate(const std::string& name, const std::string& path) {
  const Template* t = world_.templates().get(name, this);
  if (!t) error(path, "expected a loadable template, found \"" + name + "\"");
  return t;
}

}  // namespace mc
