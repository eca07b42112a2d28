#include "platform/core/load_context.h"

#include "platform/core/template_library.h"
#include "platform/core/world.h"

namespace mc {

void LoadContext::error(const std::string& path, const std::string& expected) {
  // An empty path carries a finished line from another file (a template's own errors).
  errors_.push_back(path.empty() ? expected : file_ + ": " + path + ": " + expected);
}

const Template* LoadContext::findTemplate(const std::string& name, const std::string& path) {
  const size_t before = errors_.size();
  const Template* t = world_.templates().get(name, this);
  if (!t && errors_.size() == before)
    error(path, "expected a template name, found \"" + name + "\"");
  if (!t) error(path, "expected a loadable template, found \"" + name + "\"");
  return t;
}

}  // namespace mc
