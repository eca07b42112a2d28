/*
 * Builds a run-time description of a component class from its reflect() function. The macros
 * define staticType(), whose first call runs registerType; a namespace-scope variable makes that
 * call during static initialization. registerType fills a TypeInfo with hooks and type tests, lets
 * reflect() add fields and methods through a TypeBuilder, then hands the result to the registry.
 * Member pointers are wrapped in lambdas that take a plain Component, so callers can load, print,
 * copy or call by name without knowing the class.
 */
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/hook_rules.h"
#include "platform/core/type_info.h"

namespace mc {

namespace detail {

// Exactly these two types get a numeric accessor; a bool or a 64-bit integer does not.
template <class M>
inline constexpr bool isNumber = std::is_same_v<M, int32_t> || std::is_same_v<M, float>;

// Decay strips const and reference, so a const std::string& parameter counts as Text, just like a
// std::string by value.
template <class P>
constexpr MethodInfo::Param paramKind() {
  using D = std::decay_t<P>;
  if constexpr (std::is_same_v<D, bool>)
    return MethodInfo::Param::Bool;
  else if constexpr (std::is_same_v<D, int>)
    return MethodInfo::Param::Int;
  else if constexpr (std::is_same_v<D, float>)
    return MethodInfo::Param::Float;
  else {
    // The condition depends on P, so it is checked only when a method with an unsupported
    // parameter type is declared, and then stops the build.
    static_assert(std::is_same_v<D, std::string>, "callable methods take bool, int, float or text");
    return MethodInfo::Param::Text;
  }
}

// Returns true to say the call was made, whatever the method returned. A Routine is moved into
// started; with a null started it is destroyed with the temporary, before its body has run,
// because a routine begins suspended. Other results are dropped.
template <class R>
bool finish(R&& result, Routine* started) {
  if constexpr (std::is_same_v<std::decay_t<R>, Routine>) {
    if (started) *started = std::forward<R>(result);
  }
  return true;
}

}  // namespace detail

// Collects one component class's declaration: its fields, static fields and callable methods.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Runs the base class's declaration too, so inherited fields load and copy.
  template <class Base>
  TypeBuilder& inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    // The base declaration writes into the same TypeInfo, so its fields land at the point where
    // inherit() is called in the chain.
    TypeBuilder<Base> base(info_);
    Base::reflect(base);
    return *this;
  }

  // The last call wins: a class that wants its own order must set it after inherit(), or an order
  // set by the base replaces it.
  TypeBuilder& executionOrder(int order) {
    info_.executionOrder = order;
    return *this;
  }

  // Owner is deduced apart from T because &T::x names the base class when x is inherited. The
  // lambdas capture the member pointer by value, so they stay usable after the builder is gone.
  template <class M, class Owner>
  TypeBuilder& field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    using C = FieldCodec<M>;
    FieldInfo& f = info_.fields.emplace_back();
    f.name = std::move(name);
    // The cast is unchecked: the component passed in must really be a T, which isInstance can tell
    // beforehand.
    auto get = [member](const Component* c) -> const M& {
      return static_cast<const T*>(c)->*member;
    };
    auto get_mut = [member](Component* c) -> M& { return static_cast<T*>(c)->*member; };
    f.load = [get_mut](Component* c, const nlohmann::json& j, LoadContext& ctx,
                       const std::string& path) { C::load(j, get_mut(c), ctx, path); };
    f.format = [get](const Component* c) { return C::format(get(c)); };
    f.parse = [get_mut](Component* c, const std::string& text, World& w) {
      return C::parse(text, get_mut(c), w);
    };
    f.equals = [get](const Component* c, const std::string& text, World& w) {
      return C::equals(get(c), text, w);
    };
    f.copy = [get, get_mut](const Component* from, Component* to, const CopyMap& map) {
      C::copy(get(from), get_mut(to), map);
    };
    // Reference fields also expose the object they point at, so it can be found without knowing
    // the field's type.
    if constexpr (ReferenceCodec<M>) {
      f.isReference = true;
      f.referencedObject = [get](const Component* c) { return C::referenced(get(c)); };
    }
    if constexpr (detail::isNumber<M>)
      f.number = [get](const Component* c) { return static_cast<double>(get(c)); };
    return *this;
  }

  // Process-wide values: not read from scenes or copied, but readable and settable by name.
  template <class M>
  TypeBuilder& staticField(std::string name, M* variable) {
    using C = FieldCodec<M>;
    // load and copy are left unset here, so code that walks the fields must look at isStatic
    // before using them. The accessors ignore the component and go straight to the variable, which
    // must outlive the TypeInfo.
    FieldInfo& f = info_.fields.emplace_back();
    f.name = std::move(name);
    f.isStatic = true;
    f.format = [variable](const Component*) { return C::format(*variable); };
    f.parse = [variable](Component*, const std::string& text, World& w) {
      return C::parse(text, *variable, w);
    };
    f.equals = [variable](const Component*, const std::string& text, World& w) {
      return C::equals(*variable, text, w);
    };
    if constexpr (ReferenceCodec<M>) {
      f.isReference = true;
      f.referencedObject = [variable](const Component*) { return C::referenced(*variable); };
    }
    if constexpr (detail::isNumber<M>)
      f.number = [variable](const Component*) { return static_cast<double>(*variable); };
    return *this;
  }

  template <class R, class Owner>
  TypeBuilder& method(std::string name, R (Owner::*fn)()) {
    static_assert(std::is_base_of_v<Owner, T>);
    MethodInfo* declared = info_.newMethod(std::move(name), MethodInfo::Param::None, declarer());
    // When newMethod returns null, this declaration is skipped and the chain goes on.
    if (!declared) return *this;
    MethodInfo& m = *declared;
    m.returnsRoutine = std::is_same_v<R, Routine>;
    // An argument given to a method without parameters is ignored, not refused.
    m.call = [fn](Component* c, const Arg&, Routine* started) {
      if constexpr (std::is_void_v<R>) {
        (static_cast<T*>(c)->*fn)();
        return true;
      } else {
        return detail::finish((static_cast<T*>(c)->*fn)(), started);
      }
    };
    return *this;
  }

  // Chosen for methods with one parameter; the declared kind comes from P, while the call converts
  // to its decayed type D.
  template <class R, class Owner, class P>
  TypeBuilder& method(const std::string& name, R (Owner::*fn)(P)) {
    static_assert(std::is_base_of_v<Owner, T>);
    using D = std::decay_t<P>;
    MethodInfo* declared = info_.newMethod(name, detail::paramKind<P>(), declarer());
    if (!declared) return *this;
    MethodInfo& m = *declared;
    m.returnsRoutine = std::is_same_v<R, Routine>;
    m.call = [fn](Component* c, const Arg& arg, Routine* started) {
      // A missing argument passes the parameter's zero value, as an unset binding does.
      std::optional<D> value = std::holds_alternative<std::monostate>(arg) ? D{} : argAs<D>(arg);
      // False means the argument could not be turned into D and the method did not run. With an
      // int parameter, no argument at all calls it with 0.
      if (!value) return false;
      if constexpr (std::is_void_v<R>) {
        (static_cast<T*>(c)->*fn)(*value);
        return true;
      } else {
        return detail::finish((static_cast<T*>(c)->*fn)(*value), started);
      }
    };
    return *this;
  }

 private:
  // One address per declaring class, so a derived declaration can tell itself from its base's.
  static const void* declarer() {
    // The value is never read. Each TypeBuilder<T> has its own static, so its address identifies
    // T.
    static const char tag = 0;
    return &tag;
  }

  TypeInfo& info_;
};

namespace detail {

// Must run once per class, which the static local in staticType() ensures; a second run would
// build and add another TypeInfo.
template <class T>
const TypeInfo& registerType(const char* name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  fillHooks<T>(info->hooks);
  // An abstract class cannot be instantiated, so its create stays unset and must be tested before
  // use.
  if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
  // Also true for classes derived from T, and false for a null component.
  info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
  // Set only when onValidate can be called on a const T with these arguments; an inherited one
  // counts, while a non-const one is silently passed over.
  if constexpr (requires(const T& c, LoadContext& ctx, const std::string& p) {
                  c.onValidate(ctx, p);
                })
    info->validate = [](const Component* c, LoadContext& ctx, const std::string& path) {
      static_cast<const T*>(c)->onValidate(ctx, path);
    };
  TypeBuilder<T> builder(*info);
  // Runs before add(), so the registry receives the type with its fields and methods already
  // declared.
  T::reflect(builder);
  return TypeRegistry::instance().add(std::move(info));
}

}  // namespace detail

}  // namespace mc

// In the class's .cpp, inside its namespace: `MC_REFLECT(Foo) { t.field("speed", &Foo::speed); }`
#define MC_REFLECT(T)                                                                \
  const ::mc::TypeInfo& T::staticType() {                                            \
    static const ::mc::TypeInfo& info = ::mc::detail::registerType<T>(#T);           \
    return info;                                                                     \
  }                                                                                  \
  [[maybe_unused]] static const ::mc::TypeInfo& mc_registered_##T = T::staticType(); \
  void T::reflect([[maybe_unused]] ::mc::TypeBuilder<T>& t)

// The same under a registered name of the class's own choosing, for a class whose name another
// part of the program already registers: `MC_REFLECT_AS(Projectile, "ZoneProjectile") { ... }`.
#define MC_REFLECT_AS(T, NAME)                                                       \
  const ::mc::TypeInfo& T::staticType() {                                            \
    static const ::mc::TypeInfo& info = ::mc::detail::registerType<T>(NAME);         \
    return info;                                                                     \
  }                                                                                  \
  [[maybe_unused]] static const ::mc::TypeInfo& mc_registered_##T = T::staticType(); \
  void T::reflect([[maybe_unused]] ::mc::TypeBuilder<T>& t)
