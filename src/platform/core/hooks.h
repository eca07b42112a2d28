#pragma once

#include <cstddef>

namespace mc {

class Component;
class Collider;

// Every hook the engine calls, one line each: the name, how the world calls it, the other-case
// spellings that stop the build (so a typo is never silently ignored), and the signature. The
// slots of `Hooks`, the checks and the binding (`detail::fillHooks`) are all made from this list.
//   Call  - called for one component at a time
//   Frame - a per-frame moment, also walked a whole class bucket at a time (`nameAll`)
//   Start - like Call, and may return a Routine, which then runs as one
#define MC_HOOK_TABLE(X)                                     \
  X(awake, Call, (Awake), void())                            \
  X(onEnable, Call, (OnEnable), void())                      \
  X(start, Start, (Start), void())                           \
  X(fixedUpdate, Frame, (FixedUpdate), void())               \
  X(onTriggerEnter, Call, (OnTriggerEnter), void(Collider&)) \
  X(onTriggerExit, Call, (OnTriggerExit), void(Collider&))   \
  X(update, Frame, (Update), void())                         \
  X(onRootMotion, Call, (OnRootMotion), void())              \
  X(onIk, Call, (OnIk, onIK, OnIK), void(int layer))         \
  X(lateUpdate, Frame, (LateUpdate), void())                 \
  X(onAfterRender, Frame, (OnAfterRender), void())           \
  X(onGui, Frame, (OnGui, onGUI, OnGUI), void())             \
  X(onPointerEnter, Call, (OnPointerEnter), void())          \
  X(onPointerExit, Call, (OnPointerExit), void())            \
  X(onPointerDown, Call, (OnPointerDown), void())            \
  X(onPointerUp, Call, (OnPointerUp), void())                \
  X(onPointerClick, Call, (OnPointerClick), void())          \
  X(onDisable, Call, (OnDisable), void())                    \
  X(onDestroy, Call, (OnDestroy), void())                    \
  X(onApplicationQuit, Call, (OnApplicationQuit), void())

namespace detail {

// A hook's slot: a plain function taking the component first, then the hook's arguments.
template <class Signature>
struct HookSlotOf;
template <class R, class... A>
struct HookSlotOf<R(A...)> {
  using type = void (*)(Component*, A...);
};

}  // namespace detail

template <class Signature>
using HookSlot = typename detail::HookSlotOf<Signature>::type;

// The moments a class takes part in; a null entry means the class does not define the hook.
struct Hooks {
  // Per-frame moments walk a whole class bucket in one call, so the hook can be inlined.
  using Batch = void (*)(Component* const* items, size_t count);

#define MC_HOOK_SLOT(name, moment, spellings, ...) \
  HookSlot<__VA_ARGS__> name = nullptr;            \
  MC_HOOK_BATCH_SLOT_##moment(name)
#define MC_HOOK_BATCH_SLOT_Call(name)
#define MC_HOOK_BATCH_SLOT_Start(name)
#define MC_HOOK_BATCH_SLOT_Frame(name) Batch name##All = nullptr;
  MC_HOOK_TABLE(MC_HOOK_SLOT)
#undef MC_HOOK_BATCH_SLOT_Frame
#undef MC_HOOK_BATCH_SLOT_Start
#undef MC_HOOK_BATCH_SLOT_Call
#undef MC_HOOK_SLOT
};

}  // namespace mc
