/*
 * Defines, for each type a component field can have, how it is loaded from JSON, parsed from text,
 * formatted, compared with text and copied. FieldCodec is chosen by the field's type, and codecs
 * for arrays and component references build on those of their parts. load() reports a bad value to
 * the load context with the field's path, while parse() just returns false. copy() takes a CopyMap
 * so that references inside a copied tree lead to the copies; plain values ignore it.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/copy_map.h"
#include "platform/core/enum_values.h"
#include "platform/core/json_file.h"
#include "platform/core/load_context.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace mc {

// Left incomplete here, so the templates below reach objects and their components through the
// functions in `codec`.
class World;
class Object;
class Component;

// How one field type is read from data, written as text, compared and copied.
// Every field type a component declares needs a specialisation (or matches a generic one).
template <class T, class Enable = void>
struct FieldCodec;

namespace codec {

// The JSON side of the codecs, out of line so that field types and components need only the
// forward declarations of the JSON header.
bool isNull(const nlohmann::json& j);
bool isBoolean(const nlohmann::json& j);
bool isNumber(const nlohmann::json& j);
bool isText(const nlohmann::json& j);
bool isArray(const nlohmann::json& j);
bool isObject(const nlohmann::json& j);
// Elements of an array (zero for anything else).
size_t elementCount(const nlohmann::json& j);
const nlohmann::json& element(const nlohmann::json& j, size_t i);
// Members of an object in key order, until `visit` returns false.
void forEachMember(
    const nlohmann::json& j,
    const std::function<bool(const std::string& key, const nlohmann::json& value)>& visit);
// The value of a boolean or a text; only after the matching is- check.
bool asBool(const nlohmann::json& j);
// The reference points into `j` and lasts no longer than that value does.
const std::string& asText(const nlohmann::json& j);

// One line of JSON, at most 60 characters, for the "found ..." part of an error.
std::string describe(const nlohmann::json& j);
// Finite decimal numbers only: no nan, inf, hex or trailing text.
bool parseFloat(const std::string& text, float& out);
// A JSON integer that an int64_t holds (2^64 - 1 is not -1).
bool jsonInteger(const nlohmann::json& j, int64_t& out);
bool parseInt(const std::string& text, int& out);
// Equal within a tolerance that grows with the values, since a float written as text loses digits.
bool floatsEqual(float a, float b);
// False for a wrong count or an element that is no fitting number. Numbers before the bad one are
// already in `out`, so callers pass a scratch array.
bool readFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount);
std::string formatFloat(float f);

Object* findObjectByPath(World& world, const std::string& path);
std::string objectName(const Object* o);
// Null in, null out.
Object* objectOf(Component* c);
// The first component that passes the test, or null if there is none or no object.
Component* findComponent(Object* o, bool (*isInstance)(const Component*));

}  // namespace codec

// Values that copy as they are and compare by == after parsing the text.
template <class T>
struct PlainCodec {
  static void copy(const T& from, T& to, const CopyMap&) { to = from; }
  static bool equals(const T& v, const std::string& text, World& world) {
    T parsed{};
    // Text that does not parse equals no value.
    return FieldCodec<T>::parse(text, parsed, world) && v == parsed;
  }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
  static void load(const nlohmann::json& j, bool& out, LoadContext& ctx, const std::string& path) {
    if (!codec::isBoolean(j))
      return ctx.error(path, "expected true or false, found " + codec::describe(j));
    out = codec::asBool(j);
  }
  static std::string format(bool v) { return v ? "true" : "false"; }
  static bool parse(const std::string& text, bool& out, World&) {
    // Text may also say 1 or 0; load() takes nothing but JSON booleans.
    if (text == "true" || text == "1")
      out = true;
    else if (text == "false" || text == "0")
      out = false;
    else
      return false;
    return true;
  }
};

template <>
struct FieldCodec<int32_t> : PlainCodec<int32_t> {
  static void load(const nlohmann::json& j, int32_t& out, LoadContext& ctx,
                   const std::string& path) {
    int64_t v = 0;
    // The value is read as 64 bits and checked before it is narrowed: 2147483648 is an error and
    // does not wrap to a negative number.
    if (!codec::jsonInteger(j, v) || v < INT32_MIN || v > INT32_MAX)
      return ctx.error(path, "expected a 32-bit integer, found " + codec::describe(j));
    out = static_cast<int32_t>(v);
  }
  static std::string format(int32_t v) { return std::to_string(v); }
  static bool parse(const std::string& text, int32_t& out, World&) {
    return codec::parseInt(text, out);
  }
};

template <>
struct FieldCodec<float> {
  static void load(const nlohmann::json& j, float& out, LoadContext& ctx, const std::string& path) {
    if (!jsonFloat(j, out))
      return ctx.error(path, std::string(codec::isNumber(j) ? "expected a number in the float range"
                                                            : "expected a number") +
                                 ", found " + codec::describe(j));
  }
  static std::string format(float v) { return codec::formatFloat(v); }
  static bool parse(const std::string& text, float& out, World&) {
    return codec::parseFloat(text, out);
  }
  static bool equals(float v, const std::string& text, World&) {
    float parsed = 0;
    return codec::parseFloat(text, parsed) && codec::floatsEqual(v, parsed);
  }
  static void copy(float from, float& to, const CopyMap&) { to = from; }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
  static void load(const nlohmann::json& j, std::string& out, LoadContext& ctx,
                   const std::string& path) {
    if (!codec::isText(j)) return ctx.error(path, "expected a text, found " + codec::describe(j));
    out = codec::asText(j);
  }
  static std::string format(const std::string& v) { return v; }
  // Takes the text as it stands, so this parse cannot fail, and "null" is an ordinary text here.
  static bool parse(const std::string& text, std::string& out, World&) {
    out = text;
    return true;
  }
};

// Enums are stored as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
  using U = std::underlying_type_t<E>;
  static void load(const nlohmann::json& j, E& out, LoadContext& ctx, const std::string& path) {
    int64_t v = 0;
    // The value must be an enumerator itself: with enumerators 1 and 2 but no 3, a combined 3 is
    // refused.
    if (!codec::jsonInteger(j, v) || !isEnumValue<E>(v))
      return ctx.error(path, "expected an integer enum value, found " + codec::describe(j));
    out = static_cast<E>(static_cast<U>(v));
  }
  // The cast is needed because a scoped enum does not convert to a number by itself.
  static std::string format(E v) { return std::to_string(static_cast<int64_t>(v)); }
  static bool parse(const std::string& text, E& out, World&) {
    int v = 0;
    if (!codec::parseInt(text, v) || !isEnumValue<E>(v)) return false;
    out = static_cast<E>(static_cast<U>(v));
    return true;
  }
};

// Small float tuples: Vector2, Vector3, Color (3 or 4 values), Quaternion (Euler degrees).
template <class T, size_t Min, size_t Max>
struct FloatTupleCodec {
  // T's own FieldCodec derives from this class and supplies fromFloats and toFloats, which are
  // called through FieldCodec<T> without virtual functions.
  static void load(const nlohmann::json& j, T& out, LoadContext& ctx, const std::string& path) {
    // The last default is the alpha of a color given by three values: [1, 0, 0] loads as opaque
    // red.
    float v[4] = {0, 0, 0, 1};
    if (!codec::readFloats(j, v, Min, Max))
      return ctx.error(path, "expected an array of " + std::to_string(Min) +
                                 (Min == Max ? "" : " to " + std::to_string(Max)) +
                                 " numbers, found " + codec::describe(j));
    out = FieldCodec<T>::fromFloats(v);
  }
  static bool parse(const std::string& text, T& out, World&) {
    float v[4] = {0, 0, 0, 1};
    size_t n = 0, start = 0;
    // For "1,0.5" the first round reads "1" and moves start to 2; the second finds no comma, reads
    // "0.5" to the end and leaves with n at 2.
    while (n < Max) {
      size_t comma = text.find(',', start);
      // Without a comma the count is npos, which takes the rest of the text. Spaces are kept, so
      // "1, 2" fails in parseFloat.
      std::string part = text.substr(start, comma == std::string::npos ? comma : comma - start);
      if (!codec::parseFloat(part, v[n++])) return false;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // Catches a text that ended early, such as "1,2" for a Vector3.
    if (n < Min) return false;
    out = FieldCodec<T>::fromFloats(v);
    return true;
  }
  static bool equals(const T& value, const std::string& text, World& world) {
    // The text is made into a T and taken apart again like the value, so both sides are compared
    // in the form that toFloats gives.
    T parsed{};
    if (!parse(text, parsed, world)) return false;
    // toFloats fills Max entries and the rest stay unset, so the loop must stop at Max.
    float a[4], b[4];
    FieldCodec<T>::toFloats(value, a);
    FieldCodec<T>::toFloats(parsed, b);
    for (size_t i = 0; i < Max; ++i)
      if (!codec::floatsEqual(a[i], b[i])) return false;
    return true;
  }
  static std::string format(const T& value) {
    float a[4];
    FieldCodec<T>::toFloats(value, a);
    std::string s;
    // Writes Max numbers even where fewer may be read, so a color has its alpha in the text.
    for (size_t i = 0; i < Max; ++i) s += (i ? "," : "") + codec::formatFloat(a[i]);
    return s;
  }
  static void copy(const T& from, T& to, const CopyMap&) { to = from; }
};

template <>
struct FieldCodec<Vector2> : FloatTupleCodec<Vector2, 2, 2> {
  static Vector2 fromFloats(const float* v) { return Vector2(v[0], v[1]); }
  static void toFloats(const Vector2& x, float* v) { v[0] = x.x, v[1] = x.y; }
};

template <>
struct FieldCodec<Vector3> : FloatTupleCodec<Vector3, 3, 3> {
  static Vector3 fromFloats(const float* v) { return Vector3(v[0], v[1], v[2]); }
  static void toFloats(const Vector3& x, float* v) { v[0] = x.x, v[1] = x.y, v[2] = x.z; }
};

template <>
struct FieldCodec<Color> : FloatTupleCodec<Color, 3, 4> {
  static Color fromFloats(const float* v) { return Color(v[0], v[1], v[2], v[3]); }
  static void toFloats(const Color& c, float* v) { v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a; }
};

template <>
struct FieldCodec<Quaternion> : FloatTupleCodec<Quaternion, 3, 3> {
  static Quaternion fromFloats(const float* v) { return Quaternion::euler(v[0], v[1], v[2]); }
  static void toFloats(const Quaternion& q, float* v) {
    // The angles are worked out from the rotation and may differ from the ones it was loaded with.
    Vector3 e = q.eulerAngles();
    v[0] = e.x, v[1] = e.y, v[2] = e.z;
  }
};

// A reference to an object of the same file, written as its id ("null" or null: unset).
template <>
struct FieldCodec<Ref<Object>> {
  static void load(const nlohmann::json& j, Ref<Object>& out, LoadContext& ctx,
                   const std::string& path);
  static std::string format(const Ref<Object>& v);
  static bool parse(const std::string& text, Ref<Object>& out, World& world);
  static bool equals(const Ref<Object>& v, const std::string& text, World& world);
  static void copy(const Ref<Object>& from, Ref<Object>& to, const CopyMap& map);
  // Its presence is what makes a type satisfy ReferenceCodec below.
  static const Object* referenced(const Ref<Object>& v) { return v.get(); }
};

// A reference to a component, written as the id of its object; the first component of the
// field's class on that object is taken.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  // The dynamic cast accepts classes derived from C as well.
  static bool isC(const Component* c) { return dynamic_cast<const C*>(c) != nullptr; }
  // The static cast relies on isC having tested the component; a null result stays null.
  static C* resolve(Object* o) { return static_cast<C*>(codec::findComponent(o, &isC)); }

  static void load(const nlohmann::json& j, Ref<C>& out, LoadContext& ctx,
                   const std::string& path) {
    // The id is resolved as an object first, so an unknown id gets the same error as in an object
    // field.
    Ref<Object> o;
    FieldCodec<Ref<Object>>::load(j, o, ctx, path);
    // Empty for a null as well as for an id that was already reported; a second error here would
    // repeat the first.
    if (!o) return out.reset();
    C* c = resolve(o.get());
    if (!c)
      return ctx.error(path, "expected an object with a " + C::staticType().name +
                                 " component, found " + codec::describe(j));
    out.reset(c);
  }
  static std::string format(const Ref<C>& v) {
    return v ? codec::objectName(codec::objectOf(v.get())) : "null";
  }
  static bool parse(const std::string& text, Ref<C>& out, World& world) {
    if (text == "null") return out.reset(), true;
    Object* o = codec::findObjectByPath(world, text);
    // Fails both when the path finds no object and when the object has no C, leaving `out`
    // untouched.
    C* c = o ? resolve(o) : nullptr;
    if (!c) return false;
    out.reset(c);
    return true;
  }
  static bool equals(const Ref<C>& v, const std::string& text, World&) { return format(v) == text; }
  static void copy(const Ref<C>& from, Ref<C>& to, const CopyMap& map) {
    // The upcast selects the component overload of map(). Casting back relies on a component's
    // copy having the class of its original.
    to.reset(from ? static_cast<C*>(map.map(static_cast<Component*>(from.get()))) : nullptr);
  }
  static const Object* referenced(const Ref<C>& v) {
    return v ? codec::objectOf(v.get()) : nullptr;
  }
};

// Arrays of any codec type, written as JSON arrays and as `a;b;c` text.
template <class T>
struct FieldCodec<std::vector<T>> {
  static void load(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx,
                   const std::string& path) {
    if (!codec::isArray(j))
      return ctx.error(path, "expected an array, found " + codec::describe(j));
    const size_t count = codec::elementCount(j);
    // Old contents go first, and each element starts from a default value, which remains where its
    // load reports an error and writes nothing.
    out.assign(count, T{});
    // A bad element does not stop the others, and its error carries the index, as in "items[2]".
    for (size_t i = 0; i < count; ++i)
      FieldCodec<T>::load(codec::element(j, i), out[i], ctx, path + "[" + std::to_string(i) + "]");
  }
  static std::string format(const std::vector<T>& v) {
    std::string s;
    // The semicolon keeps elements apart that contain commas: two Vector3 values give
    // "1,2,3;4,5,6".
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ";" : "") + FieldCodec<T>::format(v[i]);
    return s;
  }
  static bool parse(const std::string& text, std::vector<T>& out, World& world) {
    out.clear();
    size_t start = 0;
    // An empty text is an empty array. Since start may equal the size, "1;" has a second, empty
    // item, which fails for numbers and is an empty string for texts.
    while (start <= text.size() && !text.empty()) {
      size_t semi = text.find(';', start);
      T item{};
      if (!FieldCodec<T>::parse(text.substr(start, semi == std::string::npos ? semi : semi - start),
                                item, world))
        return false;
      out.push_back(std::move(item));
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
    return true;
  }
  static bool equals(const std::vector<T>& v, const std::string& text, World&) {
    // Compares the written form exactly: floats 1 and 2 match "1;2" but not "1.0;2".
    return format(v) == text;
  }
  static void copy(const std::vector<T>& from, std::vector<T>& to, const CopyMap& map) {
    to.assign(from.size(), T{});
    // Goes element by element, so that an array of references is mapped to the copies too.
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::copy(from[i], to[i], map);
  }
};

// True for the reference fields themselves; an array of references does not match, as its codec
// has no referenced().
template <class T>
concept ReferenceCodec = requires(const T& v) {
  FieldCodec<T>::referenced(v);
};

}  // namespace mc
