/*
 * Turns JSON descriptions into a tree of objects with components, collecting errors instead of
 * stopping at the first. The first pass creates each object, records the id it answers to, and
 * queues its components' fields unread. The second pass loads that queue, when the ids of the
 * whole file are known, and then runs the classes' checks. Callers therefore read all
 * descriptions, resolve the fields, look at failed(), and only then take the objects, which the
 * reader owns until that point.
 */
#include "platform/core/object_reader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>

#include "platform/core/field_codec.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/type_info.h"

namespace mc {

namespace {

using nlohmann::json;

// A key that readObject learns to read must be added here too, or checkKeys reports it as unknown.
constexpr const char* kObjectKeys[] = {"id",           "name",       "tag",      "layer",
                                       "active",       "position",   "rotation", "scale",
                                       "surviveLoads", "components", "children"};
constexpr const char* kComponentKeys[] = {"type", "enabled", "fields"};

// Every key of a description that is not one of `keys` is an error at its path, naming them.
void checkKeys(LoadContext& ctx, const json& d, std::span<const char* const> keys,
               const std::string& path) {
  std::string names;
  for (const char* k : keys) names += (names.empty() ? "" : ", ") + std::string(k);
  // An unknown key is only reported; the rest of the description is still read.
  for (auto it = d.begin(); it != d.end(); ++it) {
    const std::string& key = it.key();
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
      ctx.error(path + "." + key, "expected one of " + names);
  }
}

}  // namespace

// Returns null only when the description is no JSON object. After any other error the object is
// still built, so one run can report several mistakes, and a non-null result does not mean
// success.
Object* ObjectReader::readObject(const json& d, const std::string& path, Object* parent) {
  if (!d.is_object()) {
    error(path, "expected an object description, found " + codec::describe(d));
    return nullptr;
  }
  checkKeys(*this, d, kObjectKeys, path);
  std::string name = "Object";
  if (d.contains("name")) FieldCodec<std::string>::load(d["name"], name, *this, path + ".name");
  auto object = std::make_unique<Object>(world(), name);
  Object& o = *object;
  objects_.push_back(std::move(object));
  if (parent)
    o.transform().setParent(&parent->transform(), false);
  else
    roots_.push_back(&o);

  std::string id = name;
  if (d.contains("id")) FieldCodec<std::string>::load(d["id"], id, *this, path + ".id");
  // emplace keeps the first owner of an id. A repeated explicit id is an error, while a repeated
  // name is not: two objects named "Crate" without ids are fine until something refers to "Crate",
  // and then sharedBy lists both paths.
  bool claimed = !ids_.emplace(id, &o).second;
  if (claimed && d.contains("id"))
    error(path + ".id", "expected an id not used before in this file, found \"" + id + "\"");
  if (!d.contains("id"))
    unnamedIdPaths_[id].push_back(path);
  else if (!claimed)
    explicitIds_.insert(id);
  if (d.contains("tag")) {
    std::string tag;
    FieldCodec<std::string>::load(d["tag"], tag, *this, path + ".tag");
    o.setTag(tag);
  }
  if (d.contains("layer")) {
    // A number, or a name from the layer table as layer masks take them.
    const json& l = d["layer"];
    int layer = 0;
    if (l.is_string()) {
      layer = Layers::of(world()).layer(l.get<std::string>());
      if (layer < 0)
        error(path + ".layer",
              "expected a layer name from layers.json, found " + codec::describe(l));
    } else {
      FieldCodec<int32_t>::load(l, layer, *this, path + ".layer");
      // Layers are bits of a 32-bit mask, hence the upper limit of 31.
      if (layer < 0 || layer > 31) error(path + ".layer", "expected a layer from 0 to 31");
    }
    o.setLayer(layer);
  }
  if (d.contains("active")) {
    bool active = true;
    FieldCodec<bool>::load(d["active"], active, *this, path + ".active");
    // The object is not committed to the world yet, so this only stores the flag; no activation
    // hooks run.
    o.setActive(active);
  }
  if (d.contains("surviveLoads")) {
    bool survive = false;
    FieldCodec<bool>::load(d["surviveLoads"], survive, *this, path + ".surviveLoads");
    if (survive) o.surviveSceneLoads();
  }
  Vector3 position, scale = Vector3::one();
  Quaternion rotation;
  if (d.contains("position"))
    FieldCodec<Vector3>::load(d["position"], position, *this, path + ".position");
  if (d.contains("rotation"))
    FieldCodec<Quaternion>::load(d["rotation"], rotation, *this, path + ".rotation");
  if (d.contains("scale")) FieldCodec<Vector3>::load(d["scale"], scale, *this, path + ".scale");
  o.transform().setLocalPosition(position);
  o.transform().setLocalRotation(rotation);
  o.transform().setLocalScale(scale);

  // Components are queued before the children are read, so the second pass loads a parent's fields
  // ahead of its children's.
  if (d.contains("components")) {
    const json& list = d["components"];
    if (!list.is_array())
      error(path + ".components", "expected an array of components");
    else
      for (size_t i = 0; i < list.size(); ++i)
        readComponent(o, list[i], path + ".components[" + std::to_string(i) + "]");
  }
  if (d.contains("children")) {
    const json& list = d["children"];
    if (!list.is_array())
      error(path + ".children", "expected an array of objects");
    else
      for (size_t i = 0; i < list.size(); ++i)
        readObject(list[i], path + ".children[" + std::to_string(i) + "]", &o);
  }
  return &o;
}

// Errors in the type return before anything is added to the object. A `fields` value of the wrong
// kind is found later: the component then exists but is not queued, so its class check does not
// run.
void ObjectReader::readComponent(Object& o, const json& d, const std::string& path) {
  if (!d.is_object()) return error(path, "expected a component description");
  checkKeys(*this, d, kComponentKeys, path);
  if (!d.contains("type") || !d["type"].is_string())
    return error(path + ".type", "expected the name of a component class");
  const std::string typeName = d["type"].get<std::string>();
  // A registered type may have no create function; addComponent calls it without a test, so such
  // types have to be refused here.
  const TypeInfo* type = TypeRegistry::instance().find(typeName);
  if (!type || !type->create)
    return error(path + ".type",
                 "expected the name of a component class, found \"" + typeName + "\"");
  Component& c = o.addComponent(*type);
  if (d.contains("enabled")) {
    bool enabled = true;
    FieldCodec<bool>::load(d["enabled"], enabled, *this, path + ".enabled");
    c.setEnabled(enabled);
  }
  if (d.contains("fields") && !d["fields"].is_object())
    return error(path + ".fields", "expected an object of fields");
  // A component without fields is queued as well, with null, because its class check must still
  // run. ErrorLines looks for the ".fields" ending of this path: it lets several complaints of one
  // component's check through, where an ordinary field path is reported once.
  pending_.push_back({&c, d.contains("fields") ? &d["fields"] : nullptr, path + ".fields"});
}

void ObjectReader::resolveFields() {
  for (const PendingFields& p : pending_) {
    if (!p.fields) continue;
    const TypeInfo& type = p.component->type();
    for (auto& [key, value] : p.fields->items()) {
      const FieldInfo* f = type.field(key);
      if (!f) {
        error(p.path + "." + key, "expected a field of " + type.name);
        continue;
      }
      // A static field is shared by the whole process, so loading it from one object's description
      // would change it for all.
      if (f->isStatic) {
        error(p.path + "." + key, "expected an instance field; " + key + " is process-wide");
        continue;
      }
      f->load(p.component, value, *this, p.path + "." + key);
    }
  }
  // After every field is loaded, so checks can follow references anywhere in the file.
  for (const PendingFields& p : pending_)
    if (p.component->type().validate) p.component->type().validate(p.component, *this, p.path);
  // Keeps a later call from loading the same fields again, and drops the pointers into the JSON.
  pending_.clear();
}

// Null means either an unknown id or a name that several objects share; sharedBy tells the two
// apart. Before the first pass is over, objects further down the file are still unknown here.
Object* ObjectReader::object(const std::string& id) {
  if (!sharedBy(id).empty()) return nullptr;
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

std::string ObjectReader::sharedBy(const std::string& id) const {
  auto named = unnamedIdPaths_.find(id);
  if (named == unnamedIdPaths_.end() || named->second.size() < 2) return {};
  // An explicit id read before the names keeps the reference its own.
  if (explicitIds_.count(id)) return {};
  // Two paths are joined as "a and b", three as "a, b and c": the last one gets " and ", those
  // between get a comma.
  std::string paths;
  for (size_t i = 0; i < named->second.size(); ++i)
    paths += (i == 0 ? "" : i + 1 == named->second.size() ? " and " : ", ") + named->second[i];
  return paths;
}

}  // namespace mc
