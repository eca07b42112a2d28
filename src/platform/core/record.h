#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"

namespace mc {

namespace record {

// A text field as a JSON string, so that a text such as "5" or "true" reads back as a text.
std::string quoted(const std::string& text);

// `{"a": A, "b": B}` from the fields' texts (a text that is not JSON is quoted).
std::string formatFields(const std::vector<std::pair<std::string, std::string>>& fields);
// Reads JSON text through `load` with references resolved by object path; false on any error.
bool parseText(const std::string& text, World& world,
               const std::function<void(const nlohmann::json&, LoadContext&)>& load);

}  // namespace record

// One declared field of a record type: read, written as text and copied through its codec, so
// references inside a record (and inside arrays of records) follow a template copy.
template <class R>
struct RecordField {
  std::string name;
  std::function<void(R&, const nlohmann::json&, LoadContext&, const std::string& path)> load;
  std::function<std::string(const R&)> format;
  std::function<void(const R& from, R& to, const CopyMap&)> copy;
};

// A record type's declaration: its fields, and what its data is called in the error for a
// value that is not an object (by default the list of its field names).
template <class R>
struct RecordInfo {
  std::vector<RecordField<R>> fields;
  std::string names;  // "a, b, c", for the errors
  std::string noun;
};

// Collects a record type's declaration: `r.field("cooldown", &Ability::cooldown)`.
template <class R>
class RecordBuilder {
 public:
  template <class M>
  using Loader = void (*)(const nlohmann::json&, M&, LoadContext&, const std::string& path);

  explicit RecordBuilder(RecordInfo<R>& info) : info_(info) {}

  template <class M>
  RecordBuilder& field(const std::string& name, M R::*member) {
    return field(name, member, &FieldCodec<M>::load);
  }
  // A field read by `load` instead of its codec (a check or an error text of its own); it is
  // still written and copied by its codec.
  template <class M>
  RecordBuilder& field(const std::string& name, M R::*member, Loader<M> load) {
    using C = FieldCodec<M>;
    RecordField<R>& f = info_.fields.emplace_back();
    f.name = name;
    f.load = [member, load](R& r, const nlohmann::json& j, LoadContext& ctx,
                            const std::string& path) { load(j, r.*member, ctx, path); };
    f.format = [member](const R& r) {
      if constexpr (std::is_same_v<M, std::string>)
        return record::quoted(r.*member);
      else
        return C::format(r.*member);
    };
    f.copy = [member](const R& from, R& to, const CopyMap& map) {
      C::copy(from.*member, to.*member, map);
    };
    return *this;
  }
  // "expected an object of NOUN" for a value that is not an object.
  RecordBuilder& noun(const std::string& noun) {
    info_.noun = noun;
    return *this;
  }

 private:
  RecordInfo<R>& info_;
};

template <class R>
concept ReflectedRecord = requires(RecordBuilder<R>& b) {
  R::reflect(b);
};

template <ReflectedRecord R>
const RecordInfo<R>& recordInfo() {
  static const RecordInfo<R> info = [] {
    RecordInfo<R> i;
    RecordBuilder<R> builder(i);
    R::reflect(builder);
    for (const auto& f : i.fields) i.names += (i.names.empty() ? "" : ", ") + f.name;
    if (i.noun.empty()) i.noun = i.names;
    return i;
  }();
  return info;
}

// A record field in data: an object of the record's field names, each optional (an unset one
// keeps its default); an unknown name is an error.
template <ReflectedRecord R>
struct FieldCodec<R, void> {
  static void load(const nlohmann::json& j, R& out, LoadContext& ctx, const std::string& path) {
    const RecordInfo<R>& info = recordInfo<R>();
    if (!codec::isObject(j))
      return ctx.error(path,
                       "expected an object of " + info.noun + ", found " + codec::describe(j));
    codec::forEachMember(j, [&](const std::string& key, const nlohmann::json& value) {
      const RecordField<R>* field = nullptr;
      for (const auto& f : info.fields)
        if (f.name == key) field = &f;
      // A misspelt key would silently leave its field at the default.
      if (!field) return ctx.error(path + "." + key, "expected one of " + info.names), false;
      field->load(out, value, ctx, path + "." + key);
      return true;
    });
  }
  static std::string format(const R& v) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& f : recordInfo<R>().fields) texts.emplace_back(f.name, f.format(v));
    return record::formatFields(texts);
  }
  static bool parse(const std::string& text, R& out, World& world) {
    R next = out;
    if (!record::parseText(text, world, [&](const nlohmann::json& j, LoadContext& ctx) {
          load(j, next, ctx, "value");
        }))
      return false;
    out = std::move(next);
    return true;
  }
  static bool equals(const R& v, const std::string& text, World& world) {
    R parsed = v;
    return parse(text, parsed, world) && format(parsed) == format(v);
  }
  static void copy(const R& from, R& to, const CopyMap& map) {
    for (const auto& f : recordInfo<R>().fields) f.copy(from, to, map);
  }
};

}  // namespace mc

// In the record struct: `MC_RECORD(Ability)`; in its .cpp: `MC_REFLECT_RECORD(Ability) {
// r.field("cooldown", &Ability::cooldown); }`.
#define MC_RECORD(T) static void reflect(::mc::RecordBuilder<T>& r)
#define MC_REFLECT_RECORD(T) void T::reflect([[maybe_unused]] ::mc::RecordBuilder<T>& r)
