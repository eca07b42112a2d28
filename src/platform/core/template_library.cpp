#include "platform/core/template_library.h"

#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/core/object_reader.h"
#include "platform/core/world.h"

namespace mc {

TemplateLibrary::~TemplateLibrary() = default;

const Template* TemplateLibrary::get(const std::string& name, LoadContext* errors) {
  bool known = false;
  if (const Template* kept = cache_.find(name, errors, known); kept || known) return kept;
  nlohmann::json j;
  std::string file;
  if (!cache_.readFile(name, j, file, errors)) return nullptr;
  // Registered before its fields load, so a template may refer to itself.
  auto t = std::make_unique<Template>();
  t->name_ = name;
  Template* result = cache_.keep(name, std::move(t));
  loadedInThisLoad_.push_back(name);
  ObjectReader reader(world_, file);
  ++depth_;
  result->root_ = reader.readObject(j, "(root)");
  reader.resolveFields();
  --depth_;
  const bool failed = reader.failed() || !result->root_;
  if (failed) {
    // The reader still owns this template's objects and frees them when it goes.
    cache_.drop(name);
    cache_.fail(name, reader.errors(), errors);
  } else {
    result->objects_ = reader.takeObjects();
    for (auto& o : result->objects_) o->isTemplate_ = true;
  }
  if (depth_ == 0) {
    // Partners cached during a failed load may point at the one that failed (a nested failure
    // always fails the templates above it): drop them; they load again when next asked for.
    if (failed)
      for (const std::string& cached : loadedInThisLoad_) cache_.drop(cached);
    loadedInThisLoad_.clear();
  }
  return failed ? nullptr : result;
}

void FieldCodec<TemplateRef>::load(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx,
                                   const std::string& path) {
  if (j.is_null()) return void(out = {});
  if (!j.is_string())
    return ctx.error(path, "expected a template name, found " + codec::describe(j));
  out.asset = ctx.findTemplate(j.get<std::string>(), path);
}

std::string FieldCodec<TemplateRef>::format(const TemplateRef& v) {
  return v ? v.asset->name() : "null";
}

bool FieldCodec<TemplateRef>::parse(const std::string& text, TemplateRef& out, World& world) {
  if (text == "null") return out = {}, true;
  out.asset = world.templates().get(text);
  return out.asset != nullptr;
}

}  // namespace mc
