#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/hooks.h"
#include "platform/core/routine.h"

namespace mc::detail {

// `MC_HOOK_ANY(M, a, b, ...)`: `|| M(a) || M(b) ...`, for up to four names.
#define MC_HOOK_ANY(M, ...) MC_HOOK_ANY_N(__VA_ARGS__, 4, 3, 2, 1)(M, __VA_ARGS__)
#define MC_HOOK_ANY_N(a, b, c, d, n, ...) MC_HOOK_ANY_##n
#define MC_HOOK_ANY_1(M, a) || M(a)
#define MC_HOOK_ANY_2(M, a, ...) || M(a) MC_HOOK_ANY_1(M, __VA_ARGS__)
#define MC_HOOK_ANY_3(M, a, ...) || M(a) MC_HOOK_ANY_2(M, __VA_ARGS__)
#define MC_HOOK_ANY_4(M, a, ...) || M(a) MC_HOOK_ANY_3(M, __VA_ARGS__)
#define MC_HOOK_STRIP(...) __VA_ARGS__

// Sees the class's private members (MC_COMPONENT makes it a friend): which hook names, and which
// of their other-case spellings, the class declares as member functions, whatever their access
// or signature.
template <class T>
struct HookCheck {
#define MC_DECLARES(fn)                                           \
  requires {                                                      \
    requires std::is_member_function_pointer_v<decltype(&T::fn)>; \
  }
#define MC_HOOK_DECLARED(name, moment, spellings, ...) \
  static constexpr bool name = MC_DECLARES(name);      \
  static constexpr bool name##Misspelt = false MC_HOOK_ANY(MC_DECLARES, MC_HOOK_STRIP spellings);
  MC_HOOK_TABLE(MC_HOOK_DECLARED)
#undef MC_HOOK_DECLARED
#undef MC_DECLARES
};

// Calls one hook by name, from outside the friend, so access counts.
namespace hook_call {
#define MC_HOOK_CALLER(name, ...)                                                 \
  struct name {                                                                   \
    template <class T, class... A>                                                \
    static auto call(T& c, A&&... a) -> decltype(c.name(std::forward<A>(a)...)) { \
      return c.name(std::forward<A>(a)...);                                       \
    }                                                                             \
  };
MC_HOOK_TABLE(MC_HOOK_CALLER)
#undef MC_HOOK_CALLER
}  // namespace hook_call

enum class HookMoment { Call, Frame, Start };

template <class R, HookMoment Moment>
concept HookResult = std::is_void_v<R> ||
    (Moment == HookMoment::Start && std::is_same_v<R, Routine>);

// Whether class T's hook (called through Caller) takes the table's arguments and returns void
// (a Start hook may return a Routine), and the functions that go into its slots.
template <class T, class Caller, HookMoment Moment, class Signature>
struct HookBinding;
template <class T, class Caller, HookMoment Moment, class R, class... A>
struct HookBinding<T, Caller, Moment, R(A...)> {
  static constexpr bool fits = requires(T & c, A&&... a) {
    { Caller::call(c, std::forward<A>(a)...) } -> HookResult<Moment>;
  };

  static void call(Component* c, A... a) {
    T& self = *static_cast<T*>(c);
    using Result = decltype(Caller::call(self, std::forward<A>(a)...));
    if constexpr (std::is_same_v<Result, Routine>)
      c->startRoutine(Caller::call(self, std::forward<A>(a)...));
    else
      Caller::call(self, std::forward<A>(a)...);
  }
  static void callAll(Component* const* items, size_t count) {
    for (size_t i = 0; i < count; ++i)
      if (items[i]->isActiveAndEnabled()) Caller::call(*static_cast<T*>(items[i]));
  }
};

// A hook declared in the private section, with a wrong signature or in another case stops the
// build instead of being ignored: per hook `NAMEMisplaced` and `NAMEMisspelt`, and over all hooks
// `misplaced` and `misspelt`.
template <class T>
struct HookRules {
  using D = HookCheck<T>;
#define MC_HOOK_RULE(name, moment, spellings, ...)                                        \
  using name##Binding = HookBinding<T, hook_call::name, HookMoment::moment, __VA_ARGS__>; \
  static constexpr bool name##Misplaced = D::name && !name##Binding::fits;                \
  static constexpr bool name##Misspelt = D::name##Misspelt;
  MC_HOOK_TABLE(MC_HOOK_RULE)
#undef MC_HOOK_RULE
#define MC_HOOK_OR(name, suffix, ...) || name##suffix
#define MC_HOOK_OR_MISPLACED(name, ...) MC_HOOK_OR(name, Misplaced)
#define MC_HOOK_OR_MISSPELT(name, ...) MC_HOOK_OR(name, Misspelt)
  static constexpr bool misplaced = false MC_HOOK_TABLE(MC_HOOK_OR_MISPLACED);
  static constexpr bool misspelt = false MC_HOOK_TABLE(MC_HOOK_OR_MISSPELT);
#undef MC_HOOK_OR_MISSPELT
#undef MC_HOOK_OR_MISPLACED
#undef MC_HOOK_OR
};

template <class T>
void fillHooks(Hooks& h) {
  using Rules = HookRules<T>;
#define MC_HOOK_NOTE_Call ""
#define MC_HOOK_NOTE_Frame ""
#define MC_HOOK_NOTE_Start " (or returns a Routine)"
#define MC_HOOK_BATCH_Call(name)
#define MC_HOOK_BATCH_Start(name)
#define MC_HOOK_BATCH_Frame(name) h.name##All = &Rules::name##Binding::callAll;
#define MC_HOOK_FILL(name, moment, spellings, ...)                                              \
  static_assert(!Rules::name##Misplaced,                                                        \
                "a component's " #name " is not called: hooks are public and " #name            \
                " is " #__VA_ARGS__ MC_HOOK_NOTE_##moment);                                     \
  static_assert(!Rules::name##Misspelt, "a member function of this component is " #name         \
                                        " in another case " #spellings ": the hook is " #name); \
  if constexpr (Rules::name##Binding::fits) {                                                   \
    h.name = &Rules::name##Binding::call;                                                       \
    MC_HOOK_BATCH_##moment(name)                                                                \
  }
  MC_HOOK_TABLE(MC_HOOK_FILL)
#undef MC_HOOK_FILL
#undef MC_HOOK_BATCH_Frame
#undef MC_HOOK_BATCH_Start
#undef MC_HOOK_BATCH_Call
#undef MC_HOOK_NOTE_Start
#undef MC_HOOK_NOTE_Frame
#undef MC_HOOK_NOTE_Call
}

#undef MC_HOOK_STRIP
#undef MC_HOOK_ANY_4
#undef MC_HOOK_ANY_3
#undef MC_HOOK_ANY_2
#undef MC_HOOK_ANY_1
#undef MC_HOOK_ANY_N
#undef MC_HOOK_ANY

}  // namespace mc::detail
