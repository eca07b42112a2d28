#pragma once

#include <string>

namespace mc {

class Component;
class World;
struct FieldInfo;
class TypeInfo;

// A script's TYPE.FIELD or PATH:TYPE.FIELD, resolved to a field and its component.
struct FieldTarget {
  const TypeInfo* type = nullptr;
  const FieldInfo* field = nullptr;
  Component* component = nullptr;  // null for static fields
};

// Resolves TYPE.FIELD to the field and the first live component of TYPE; PATH:TYPE.FIELD takes
// the component on the object at PATH (or with that name). Returns what is wrong, or "".
std::string resolveField(World& world, const std::string& target, FieldTarget& out);
// Whether the word names a field of a registered component class.
bool isFieldTarget(const std::string& word);

}  // namespace mc
