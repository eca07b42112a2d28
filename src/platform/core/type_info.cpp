/*
 * Finds the fields and methods of component classes by name and holds the registry that owns their
 * TypeInfo objects. Classes are added first; the first call to ordered() sorts them, numbers them
 * and seals the registry. World makes that call in its constructor and uses the numbers to pick a
 * class's bucket in its moment lists.
 */
#include "platform/core/type_info.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace mc {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
  for (const MethodInfo& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

namespace {

// The table must follow the order of Arg's alternatives, since the variant's index picks the
// entry.
MethodInfo::Param kindOf(const Arg& arg) {
  using P = MethodInfo::Param;
  constexpr P kinds[] = {P::None, P::Bool, P::Int, P::Float, P::Text};
  return kinds[arg.index()];
}

bool converts(MethodInfo::Param param, const Arg& arg) {
  using P = MethodInfo::Param;
  if (std::holds_alternative<std::monostate>(arg)) return true;  // the zero value passes
  switch (param) {
    case P::None:
      return false;
    case P::Bool:
      return argAs<bool>(arg).has_value();
    case P::Int:
      return argAs<int>(arg).has_value();
    case P::Float:
      return argAs<float>(arg).has_value();
    case P::Text:
      return argAs<std::string>(arg).has_value();
  }
  return false;
}

}  // namespace

// For an int argument, a float method declared before an int one is remembered, but the int one is
// returned. Without an exact match the earliest fit wins.
const MethodInfo* TypeInfo::method(std::string_view methodName, const Arg& arg) const {
  const MethodInfo* converting = nullptr;
  for (const MethodInfo& m : methods) {
    if (m.name != methodName) continue;
    if (m.param == kindOf(arg)) return &m;
    if (!converting && converts(m.param, arg)) converting = &m;
  }
  return converting;
}

MethodInfo* TypeInfo::newMethod(std::string methodName, MethodInfo::Param param,
                                const void* declaredBy) {
  for (MethodInfo& m : methods) {
    if (m.name != methodName || m.param != param) continue;
    if (m.declaredBy == declaredBy) {
      std::fprintf(stderr,
                   "%s.%s: declared twice with the same parameter kind; the second is "
                   "refused\n",
                   name.c_str(), methodName.c_str());
      return nullptr;
    }
    // Reusing the entry keeps its place in the declaration order, and the reset clears the base's
    // call and returnsRoutine.
    m = MethodInfo{};
    m.name = std::move(methodName);
    m.param = param;
    m.declaredBy = declaredBy;
    return &m;
  }
  // Growing the vector may move its entries, so a pointer returned earlier may no longer be valid
  // after this.
  MethodInfo& m = methods.emplace_back();
  m.name = std::move(methodName);
  m.param = param;
  m.declaredBy = declaredBy;
  return &m;
}

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
  assert(!sealed_ && "component classes register before the first world starts");
  // A second class under a taken name would silently take over the first one's scenes and
  // moments, so two classes sharing a name stop the program before it runs.
  if (types_.count(info->name)) {
    std::fprintf(stderr, "component class name \"%s\" is registered twice\n", info->name.c_str());
    std::abort();
  }
  // Taken before the move below empties info; the object itself stays where it is.
  TypeInfo& ref = *info;
  types_[info->name] = std::move(info);
  return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

const std::vector<TypeInfo*>& TypeRegistry::ordered() {
  if (!sealed_) {
    sealed_ = true;
    // The map yields names in order and the stable sort keeps that order for ties: A and B at 0
    // with C at -1 come out as C, A, B, indexed 0, 1, 2.
    for (auto& [name, info] : types_) ordered_.push_back(info.get());
    std::stable_sort(ordered_.begin(), ordered_.end(), [](const TypeInfo* a, const TypeInfo* b) {
      return a->executionOrder < b->executionOrder;
    });
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->index = static_cast<int>(i);
  }
  return ordered_;
}

}  // namespace mc
