#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/hooks.h"
#include "platform/core/routine.h"

namespace mc {

class Component;
class Object;
class World;
class LoadContext;
class CopyMap;
class Collider;

// One declared field. Static fields ignore the component argument.
struct FieldInfo {
  std::string name;
  bool isStatic = false;
  bool isReference = false;  // an object or component reference: answers `active|inactive`
  std::function<void(Component*, const nlohmann::json&, LoadContext&, const std::string& path)>
      load;
  std::function<std::string(const Component*)> format;
  std::function<bool(Component*, const std::string& text, World&)> parse;
  // Compares with a value given as text (reals with a small tolerance); false when unparsable.
  std::function<bool(const Component*, const std::string& text, World&)> equals;
  std::function<void(const Component* from, Component* to, const CopyMap&)> copy;
  std::function<const Object*(const Component*)> referencedObject;
  // Set for integer and real fields: the value as a number (the runner's ordered comparisons).
  std::function<double(const Component*)> number;
};

// One declared callable method: no parameter or one bool, int, float or text parameter.
// A name may be declared once per parameter kind; a call picks the one its argument fits.
struct MethodInfo {
  enum class Param { None, Bool, Int, Float, Text };
  std::string name;
  Param param = Param::None;
  const void* declaredBy = nullptr;  // the declaring class's builder: a derived one replaces
  bool returnsRoutine = false;
  // Calls the method; false when the argument does not fit the parameter.
  std::function<bool(Component*, const Arg&, Routine* started)> call;
};

// Everything the engine knows about a component class, built once from its declaration.
class TypeInfo {
 public:
  std::string name;
  int executionOrder = 0;
  int index = -1;  // position in the dispatch order, set when the registry is sealed
  Hooks hooks;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component*)> isInstance;
  // The class's onValidate hook: checks loaded fields, reporting bad data through the context.
  std::function<void(const Component*, LoadContext&, const std::string& path)> validate;

  const FieldInfo* field(std::string_view fieldName) const;
  // The first method declared under the name (for "does it exist" checks).
  const MethodInfo* method(std::string_view methodName) const;
  // The method of that name whose parameter the argument fits: the same kind first (no
  // argument: the one without a parameter), else the first that converts it (int to float,
  // bool to int, ...); null when none does.
  const MethodInfo* method(std::string_view methodName, const Arg& arg) const;
  // A new method entry; the same name and parameter kind declared again by the same class is
  // refused (null, reported on stderr), and one declared by a derived class replaces the base's.
  MethodInfo* newMethod(std::string methodName, MethodInfo::Param param, const void* declaredBy);
};

// All component classes of the program, keyed by name.
class TypeRegistry {
 public:
  static TypeRegistry& instance();

  TypeInfo& add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* find(std::string_view name) const;
  // Dispatch order: execution order, then class name; stable for a given program.
  const std::vector<TypeInfo*>& ordered();

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
  std::vector<TypeInfo*> ordered_;
  bool sealed_ = false;
};

}  // namespace mc
