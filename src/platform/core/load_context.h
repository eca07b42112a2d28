#pragma once

#include <string>
#include <vector>

namespace mc {

class Object;
class Template;
class World;

// What a field needs while it is read from a data file: object ids of the same file, the
// template library, and a place to report errors as `file: json.path: what was expected`.
class LoadContext {
 public:
  LoadContext(World& world, std::string file) : world_(world), file_(std::move(file)) {}
  virtual ~LoadContext() = default;

  virtual Object* object(const std::string& id) = 0;
  const Template* findTemplate(const std::string& name, const std::string& path);

  void error(const std::string& path, const std::string& expected);
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::string& file() const { return file_; }
  World& world() { return world_; }

 private:
  World& world_;
  std::string file_;
  std::vector<std::string> errors_;
};

}  // namespace mc
