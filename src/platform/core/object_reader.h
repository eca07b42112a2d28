#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/json_file.h"
#include "platform/core/load_context.h"

namespace mc {

class Object;
class Component;

// Builds object trees from their JSON descriptions, outside the world, in two passes: first
// the objects and components, then the fields (so references can point anywhere in the file).
class ObjectReader : public LoadContext {
 public:
  ObjectReader(World& world, std::string file) : LoadContext(world, std::move(file)) {}

  // Reads one object description with its children; the json must outlive resolveFields().
  Object* readObject(const nlohmann::json& description, const std::string& path,
                     Object* parent = nullptr);
  // Second pass: loads every component's fields, then runs the classes' onValidate checks.
  void resolveFields();

  Object* object(const std::string& id) override;
  std::string sharedBy(const std::string& id) const override;
  std::vector<std::unique_ptr<Object>> takeObjects() { return std::move(objects_); }
  const std::vector<Object*>& roots() const { return roots_; }

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;  // null when the description sets none
    std::string path;
  };
  void readComponent(Object& object, const nlohmann::json& description, const std::string& path);

  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Object*> roots_;
  std::map<std::string, Object*> ids_;
  // Objects without an id are referenced by name: the paths of every such object per name, so
  // a reference by a name two of them share can name both.
  std::map<std::string, std::vector<std::string>> unnamedIdPaths_;
  std::set<std::string> explicitIds_;
  std::vector<PendingFields> pending_;
};

}  // namespace mc
