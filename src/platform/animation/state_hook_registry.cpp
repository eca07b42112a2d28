/*
 * Keeps the hook classes by name: registration fills the map, and looking up an unknown class or
 * field gives null.
 */
#include "platform/animation/state_hook_registry.h"

namespace mc {

const StateHookField* StateHookType::field(std::string_view fieldName) const {
  for (const StateHookField& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

StateHookRegistry& StateHookRegistry::instance() {
  // Built on first use, since registrations run from static initialisers of other files in no
  // fixed order.
  static StateHookRegistry registry;
  return registry;
}

const StateHookType& StateHookRegistry::add(std::unique_ptr<StateHookType> type) {
  StateHookType& ref = *type;
  types_[type->name] = std::move(type);
  return ref;
}

const StateHookType* StateHookRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

}  // namespace mc
