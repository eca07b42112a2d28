/*
 * Deep-copies object trees in phases: first the objects and components, then the component fields,
 * then the parent and pose, and last the commit that hands the batch to the world. The first phase
 * fills a map from originals to copies, which the field phase uses to redirect references. Every
 * instantiate overload ends in copyObject; those taking a template first log an error and return
 * null if it is unset.
 */
#include "platform/core/copy_map.h"
#include "platform/core/template_library.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace mc {

namespace {

// Copies the tree's objects and components (without fields) and records the pairs.
Object* copyTree(World& world, const Object& from, Object* parent, CopyMap& map,
                 std::vector<std::unique_ptr<Object>>& out,
                 std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto object = std::make_unique<Object>(world, from.name());
  Object& o = *object;
  // The batch takes ownership before the recursion, so parents precede their children in it. The
  // reference stays valid when the vector grows, because the object itself does not move.
  out.push_back(std::move(object));
  map.add(&from, &o);
  o.setTag(from.tag());
  o.setLayer(from.layer());
  o.setActive(from.activeSelf());
  o.transform().setLocalPosition(from.transform().localPosition());
  o.transform().setLocalRotation(from.transform().localRotation());
  o.transform().setLocalScale(from.transform().localScale());
  if (parent) o.transform().setParent(&parent->transform(), false);
  for (auto& c : from.components()) {
    // A component skipped here gets neither a map entry nor a pair, so its fields are not copied
    // either.
    if (c->destroying() || !c->type().create) continue;
    Component& copy = o.addComponent(c->type());
    copy.setEnabled(c->enabled());
    map.add(c.get(), &copy);
    pairs.emplace_back(c.get(), &copy);
  }
  for (Transform* child : from.transform().children())
    copyTree(world, child->object(), &o, map, out, pairs);
  return &o;
}

}  // namespace

// The pose is set before the copy wakes, so awake sees where it stands.
Object& World::copyObject(const Object& original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation) {
  CopyMap map;
  std::vector<std::unique_ptr<Object>> batch;
  std::vector<std::pair<const Component*, Component*>> pairs;
  Object* root = copyTree(*this, original, nullptr, map, batch, pairs);
  // Fields wait until the whole tree exists: one on the root may refer to a component on the last
  // child, which would have no map entry during copyTree. Static fields belong to the class and
  // need no copy.
  for (auto& [from, to] : pairs)
    for (const FieldInfo& f : from->type().fields)
      if (!f.isStatic) f.copy(from, to, map);
  if (parent) root->transform().setParent(parent, false);
  // The pose follows the parent, since attaching to a parent changes where local values place the
  // object. A null position or rotation keeps what copyTree copied.
  if (position) root->transform().setPosition(*position);
  if (rotation) root->transform().setRotation(*rotation);
  commit(std::move(batch));
  return *root;
}

Object& World::instantiate(const Object& original, Transform* parent) {
  return copyObject(original, parent, nullptr, nullptr);
}

Object& World::instantiate(const Object& original, Vector3 position, Quaternion rotation,
                           Transform* parent) {
  return copyObject(original, parent, &position, &rotation);
}

Object* World::instantiate(const TemplateRef& source, Transform* parent) {
  if (!source) {
    log_.error("Cannot copy an unset template");
    return nullptr;
  }
  return &instantiate(source.asset->root(), parent);
}

Object* World::instantiate(const TemplateRef& source, Vector3 position, Quaternion rotation,
                           Transform* parent) {
  if (!source) {
    log_.error("Cannot copy an unset template");
    return nullptr;
  }
  return &instantiate(source.asset->root(), position, rotation, parent);
}

}  // namespace mc
