/*
 * Finds the field and component that a script word names. resolveField goes from type to field to
 * live component and stops at the first step that fails; isFieldTarget checks the type alone, so a
 * word can pass it and still not resolve.
 */
#include "app/field_target.h"

#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace mc {

std::string resolveField(World& world, const std::string& target, FieldTarget& out) {
  // The dot is searched after the last colon, so "a.b:Door.open" splits into PATH a.b, type Door
  // and field open.
  const size_t colon = target.rfind(':');
  const size_t begin = colon == std::string::npos ? 0 : colon + 1;
  const size_t dot = target.find('.', begin);
  if (dot == std::string::npos) return "expected TYPE.FIELD";
  out.type = TypeRegistry::instance().find(target.substr(begin, dot - begin));
  if (!out.type) return "no component class " + target.substr(begin, dot - begin);
  out.field = out.type->field(target.substr(dot + 1));
  if (!out.field) return out.type->name + " has no field " + target.substr(dot + 1);
  // A static field needs no component, so PATH is not looked up.
  if (out.field->isStatic) return "";
  if (colon != std::string::npos) {
    const std::string path = target.substr(0, colon);
    // A matching object without the component is passed over, and the search goes on.
    for (auto& o : world.objects())
      if (!o->destroying() && (o->path() == path || o->name() == path) &&
          (out.component = o->getComponent(*out.type)))
        break;
    if (!out.component) return "no " + out.type->name + " on an object " + path;
    return "";
  }
  out.component = world.findComponent(*out.type);
  if (!out.component) return "no live " + out.type->name + " component";
  return "";
}

bool isFieldTarget(const std::string& word) {
  const size_t colon = word.rfind(':');
  const size_t begin = colon == std::string::npos ? 0 : colon + 1;
  const size_t dot = word.find('.', begin);
  return dot != std::string::npos && TypeRegistry::instance().find(word.substr(begin, dot - begin));
}

}  // namespace mc
