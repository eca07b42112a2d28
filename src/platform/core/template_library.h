#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset_cache.h"
#include "platform/core/field_codec.h"

namespace mc {

class Object;
class World;
class LoadContext;

// An object tree read from assets/templates/NAME.json; never part of the scene, only copied.
class Template {
 public:
  const std::string& name() const { return name_; }
  const Object& root() const { return *root_; }

 private:
  friend class TemplateLibrary;
  std::string name_;
  Object* root_ = nullptr;
  std::vector<std::unique_ptr<Object>> objects_;
};

// A template field of a component, written in data as the template's name.
struct TemplateRef {
  const Template* asset = nullptr;
  explicit operator bool() const { return asset != nullptr; }
  bool operator==(const TemplateRef&) const = default;
};

// Loads templates on first use and keeps them for the life of the world.
class TemplateLibrary {
 public:
  explicit TemplateLibrary(World& world)
      : world_(world), cache_(world, "templates", "a template name") {}
  ~TemplateLibrary();

  // Null (with the errors reported into `errors`, or logged) when missing or malformed.
  const Template* get(const std::string& name, LoadContext* errors = nullptr);

 private:
  World& world_;
  AssetCache<Template> cache_;
  // Templates cached during the top-level load in progress: a failure drops them all, since
  // they may point at the template that failed.
  std::vector<std::string> loadedInThisLoad_;
  int depth_ = 0;
};

template <>
struct FieldCodec<TemplateRef> : PlainCodec<TemplateRef> {
  static void load(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx,
                   const std::string& path);
  static std::string format(const TemplateRef& v);
  static bool parse(const std::string& text, TemplateRef& out, World& world);
};

}  // namespace mc
