/*
 * Checks at compile time how detail::HookRules judges component classes; nothing here runs. A
 * class is misplaced when a hook's exact name has the wrong access, parameters or return type, and
 * misspelt when the name differs from a hook only in letter case. Hand-written classes cover
 * chosen cases first, then a macro applied to MC_HOOK_TABLE builds wrong and right classes for the
 * hooks listed there. A rule that stops holding breaks the build at its static_assert.
 */
#include <type_traits>

#include "platform/core/reflect.h"

// Hooks the engine would not call stop the build (see fillHooks); these classes are never
// registered, they only feed the checks.
namespace mc::test {

// No public label comes before update, so it is private and must count as misplaced although its
// name and signature are right.
class PrivateHook : public Component {
  MC_COMPONENT(PrivateHook)
  void update() {}
};
class WrongSignature : public Component {
  MC_COMPONENT(WrongSignature)
 public:
  void update(float) {}
};
// Start matches no hook name exactly, so the rule that catches it is the spelling one, not the
// placement one.
class WrongCase : public Component {
  MC_COMPONENT(WrongCase)
 public:
  void Start() {}
};
class WellFormed : public Component {
  MC_COMPONENT(WellFormed)
 public:
  Vector3 start;  // a field may carry a hook's name
  void update() {}
  void onTriggerEnter(Collider&) {}
};
static_assert(detail::HookRules<PrivateHook>::misplaced);
static_assert(detail::HookRules<WrongSignature>::misplaced);
static_assert(detail::HookRules<WrongCase>::misspelt);
static_assert(!detail::HookRules<WellFormed>::misplaced &&
              !detail::HookRules<WellFormed>::misspelt);

// Hooks outside the first checked set, which used to compile and never be called.
class PrivatePointerEnter : public Component {
  MC_COMPONENT(PrivatePointerEnter)
  void onPointerEnter() {}
};
class PrivateIk : public Component {
  MC_COMPONENT(PrivateIk)
  void onIk(int) {}
};
class CapitalPointerEnter : public Component {
  MC_COMPONENT(CapitalPointerEnter)
 public:
  void OnPointerEnter() {}
};
class CapitalIk : public Component {
  MC_COMPONENT(CapitalIk)
 public:
  // The case differs in the last letter here, not after "on", so a check of the first letters
  // alone would miss it.
  void onIK(int) {}
};
class CapitalRootMotion : public Component {
  MC_COMPONENT(CapitalRootMotion)
 public:
  void OnRootMotion() {}
};
class ClickWithArgument : public Component {
  MC_COMPONENT(ClickWithArgument)
 public:
  void onPointerClick(int) {}
};
static_assert(detail::HookRules<PrivatePointerEnter>::misplaced);
static_assert(detail::HookRules<PrivateIk>::misplaced);
static_assert(detail::HookRules<CapitalPointerEnter>::misspelt);
static_assert(detail::HookRules<CapitalIk>::misspelt);
static_assert(detail::HookRules<CapitalRootMotion>::misspelt);
static_assert(detail::HookRules<ClickWithArgument>::misplaced);

class RoutineStart : public Component {
  MC_COMPONENT(RoutineStart)
 public:
  // The function needs no body, because the rules look only at its declared type.
  Routine start();
};
class ValueUpdate : public Component {
  MC_COMPONENT(ValueUpdate)
 public:
  int update();
};
static_assert(!detail::HookRules<RoutineStart>::misplaced, "start may be a routine");
static_assert(detail::HookRules<ValueUpdate>::misplaced, "only start may return something");

// Every hook of the table, made wrong each way: private, with an extra parameter, returning a
// value, in another case; and once right.
namespace rows {

// A type of this namespace that no hook takes, so adding it to a parameter list gives a signature
// that fits no hook.
struct NotAnArgument {};
// Left undefined on purpose of the specialization below: anything other than a function type fails
// to compile here.
template <class Signature>
struct Wrong;
// Splits a hook's signature into return type and parameters to build the two wrong forms. For
// void(Collider&) they are void(Collider&, NotAnArgument) and int(Collider&).
template <class R, class... A>
struct Wrong<R(A...)> {
  using extraParameter = void(A..., NotAnArgument);
  using result = int(A...);
};
#define MC_FIRST(first, ...) first
// The spellings come as a parenthesised list, which serves as the argument list of MC_FIRST: (A,
// B) becomes MC_FIRST (A, B) and then A.
#define MC_FIRST_SPELLING(spellings) MC_FIRST spellings

// A member declared with a function type is a member function, so type_identity_t<void(int)>
// followed by a name declares a function that takes an int and has no body. That lets a single
// signature from the table produce the declarations for all five classes. The Right_ class also
// requires the hook's own Binding to fit, since merely raising no complaint would not show that
// the hook was recognised.
#define MC_ROW_CLASSES(name, moment, spellings, ...)                  \
  class Private_##name : public Component {                           \
    MC_COMPONENT(Private_##name)                                      \
    std::type_identity_t<__VA_ARGS__> name;                           \
  };                                                                  \
  class ExtraParameter_##name : public Component {                    \
    MC_COMPONENT(ExtraParameter_##name)                               \
   public:                                                            \
    Wrong<__VA_ARGS__>::extraParameter name;                          \
  };                                                                  \
  class Result_##name : public Component {                            \
    MC_COMPONENT(Result_##name)                                       \
   public:                                                            \
    Wrong<__VA_ARGS__>::result name;                                  \
  };                                                                  \
  class OtherCase_##name : public Component {                         \
    MC_COMPONENT(OtherCase_##name)                                    \
   public:                                                            \
    std::type_identity_t<__VA_ARGS__> MC_FIRST_SPELLING(spellings);   \
  };                                                                  \
  class Right_##name : public Component {                             \
    MC_COMPONENT(Right_##name)                                        \
   public:                                                            \
    std::type_identity_t<__VA_ARGS__> name;                           \
  };                                                                  \
  static_assert(detail::HookRules<Private_##name>::misplaced);        \
  static_assert(detail::HookRules<ExtraParameter_##name>::misplaced); \
  static_assert(detail::HookRules<Result_##name>::misplaced);         \
  static_assert(detail::HookRules<OtherCase_##name>::misspelt);       \
  static_assert(!detail::HookRules<Right_##name>::misplaced &&        \
                !detail::HookRules<Right_##name>::misspelt &&         \
                detail::HookRules<Right_##name>::name##Binding::fits);
// Each table row expands to five classes and five assertions, so a hook added to the table is
// checked without a change here. The helper macros must stay defined until this expansion is done.
MC_HOOK_TABLE(MC_ROW_CLASSES)
#undef MC_ROW_CLASSES
#undef MC_FIRST_SPELLING
#undef MC_FIRST

}  // namespace rows

}  // namespace mc::test
