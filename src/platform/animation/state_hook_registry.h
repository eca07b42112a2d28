#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/animation/state_hook.h"
#include "platform/core/field_codec.h"

namespace mc {

class LoadContext;

// A settable field of a hook class, read from the hook's "fields" in a controller file.
struct StateHookField {
  std::string name;
  std::function<void(StateHook&, const nlohmann::json&, LoadContext&, const std::string& path)>
      load;
};

// Everything the animation layer knows about one hook class.
struct StateHookType {
  std::string name;
  std::function<std::unique_ptr<StateHook>()> create;
  std::function<std::unique_ptr<StateHook>(const StateHook&)> clone;
  std::vector<StateHookField> fields;
  // Which callbacks the class overrides; the others are never called.
  bool enter = false, update = false, exit = false, move = false, ik = false;

  const StateHookField* field(std::string_view fieldName) const;
};

// All hook classes of the program, keyed by the name controller files use.
class StateHookRegistry {
 public:
  static StateHookRegistry& instance();
  const StateHookType& add(std::unique_ptr<StateHookType> type);
  const StateHookType* find(std::string_view name) const;

 private:
  std::map<std::string, std::unique_ptr<StateHookType>, std::less<>> types_;
};

template <class T>
class StateHookBuilder {
 public:
  explicit StateHookBuilder(StateHookType& type) : type_(type) {}

  template <class M, class Owner>
  StateHookBuilder& field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    type_.fields.push_back({std::move(name), [member](StateHook& h, const nlohmann::json& j,
                                                      LoadContext& ctx, const std::string& path) {
                              FieldCodec<M>::load(j, static_cast<T&>(h).*member, ctx, path);
                            }});
    return *this;
  }

 private:
  StateHookType& type_;
};

namespace detail {

using StateCallback = void (StateHook::*)(Animator&, const StateInfo&, int);

// An inherited callback keeps StateHook as its class; an override names the derived class.
template <class F>
constexpr bool overrides() {
  return !std::is_same_v<F, StateCallback>;
}

template <class T>
const StateHookType& registerStateHook(const char* name) {
  static_assert(std::is_base_of_v<StateHook, T> && std::is_copy_constructible_v<T>);
  auto type = std::make_unique<StateHookType>();
  type->name = name;
  type->create = [] { return std::make_unique<T>(); };
  type->clone = [](const StateHook& h) { return std::make_unique<T>(static_cast<const T&>(h)); };
  type->enter = overrides<decltype(&T::onStateEnter)>();
  type->update = overrides<decltype(&T::onStateUpdate)>();
  type->exit = overrides<decltype(&T::onStateExit)>();
  type->move = overrides<decltype(&T::onStateMove)>();
  type->ik = overrides<decltype(&T::onStateIK)>();
  StateHookBuilder<T> builder(*type);
  T::reflect(builder);
  return StateHookRegistry::instance().add(std::move(type));
}

}  // namespace detail

}  // namespace mc

// Inside a hook class: `class ExitPain : public StateHook { MC_STATE_HOOK(ExitPain) public: ... };`
// Overridden callbacks must be public so registration can see them.
#define MC_STATE_HOOK(T)                             \
 public:                                             \
  static void reflect(::mc::StateHookBuilder<T>& h); \
                                                     \
 private:

// In the hook's .cpp, inside its namespace: `MC_REGISTER_STATE_HOOK(ExitState) {
// h.field("exitTime", &ExitState::exitTime); }`. Controller files name the hook by its class.
#define MC_REGISTER_STATE_HOOK(T)                                        \
  [[maybe_unused]] static const ::mc::StateHookType& mc_state_hook_##T = \
      ::mc::detail::registerStateHook<T>(#T);                            \
  void T::reflect([[maybe_unused]] ::mc::StateHookBuilder<T>& h)
