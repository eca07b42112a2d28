#include "platform/core/type_info.h"

#include <algorithm>
#include <cassert>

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

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
  assert(!sealed_ && "component classes register before the first world starts");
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
    for (auto& [name, info] : types_) ordered_.push_back(info.get());
    std::stable_sort(ordered_.begin(), ordered_.end(), [](const TypeInfo* a, const TypeInfo* b) {
      return a->executionOrder < b->executionOrder;
    });
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->index = static_cast<int>(i);
  }
  return ordered_;
}

}  // namespace mc
