#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mc {

class Object;
class Template;
class World;

// The error lines of one data file: each error once (a follow-on complaint about the field just
// reported adds nothing), the first kMaxErrorLines of them, then one "FILE: and N more errors".
class ErrorLines {
 public:
  static constexpr size_t kMaxErrorLines = 20;

  explicit ErrorLines(std::string file) : file_(std::move(file)) {}
  // `path` empty: `what` is a finished line (from another file).
  void add(const std::string& path, const std::string& what);
  bool empty() const { return lines_.empty(); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::string file_;
  std::string lastPath_;
  std::vector<std::string> paths_;  // fields of the kept lines
  std::vector<std::string> lines_;
  size_t more_ = 0;
};

// What a field needs while it is read from a data file: object ids of the same file, the
// template library, and a place to report errors as `file: json.path: what was expected`.
class LoadContext {
 public:
  LoadContext(World& world, std::string file)
      : world_(world), file_(std::move(file)), errors_(file_) {}
  virtual ~LoadContext() = default;

  virtual Object* object(const std::string& id) = 0;
  // The objects that all answer to `id` when it names more than one (for the error), else "".
  virtual std::string sharedBy(const std::string&) const { return {}; }
  const Template* findTemplate(const std::string& name, const std::string& path);

  void error(const std::string& path, const std::string& expected);
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_.lines(); }
  const std::string& file() const { return file_; }
  World& world() { return world_; }

 private:
  World& world_;
  std::string file_;
  ErrorLines errors_;
};

}  // namespace mc
