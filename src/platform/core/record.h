#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"

namespace mc {

// One declared field of a record type: read, written as text and copied through its codec, so
// references inside a record (and inside arrays of records) follow a template copy.
template <class R>
struct RecordField {
  std::string name;
  std::function<void(R&, const nlohmann::json&, LoadContext&, const std::string& path)> load;
  std::function<std::string(const R&)> format;
  std::function<void(const R& from, R& to, const CopyMap&)> copy;
};

// Collects a record type's declaration: `r.field("cooldown", &Ability::cooldown)`.
template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(std::vector<RecordField<R>>& fields) : fields_(fields) {}

  template <class M>
  RecordBuilder& field(std::string name, M R::*member) {
    using C = FieldCodec<M>;
    RecordField<R>& f = fields_.emplace_back();
    f.name = std::move(name);
    f.load = [member](R& r, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
      C::load(j, r.*member, ctx, path);
    };
    f.format = [member](const R& r) { return C::format(r.*member); };
    f.copy = [member](const R& from, R& to, const CopyMap& map) {
      C::copy(from.*member, to.*member, map);
    };
    return *this;
  }

 private:
  std::vector<RecordField<R>>& fields_;
};

template <class R>
concept ReflectedRecord = requires(RecordBuilder<R>& b) {
  R::reflect(b);
};

template <ReflectedRecord R>
const std::vector<RecordField<R>>& recordFields() {
  static const std::vector<RecordField<R>> fields = [] {
    std::vector<RecordField<R>> f;
    RecordBuilder<R> builder(f);
    R::reflect(builder);
    return f;
  }();
  return fields;
}

namespace record {

// `{"a": A, "b": B}` from the fields' texts (a text that is not JSON is quoted).
std::string formatFields(const std::vector<std::pair<std::string, std::string>>& fields);
// Reads JSON text through `load` with references resolved by object path; false on any error.
bool parseText(const std::string& text, World& world,
               const std::function<void(const nlohmann::json&, LoadContext&)>& load);

}  // namespace record

// A record field in data: an object of the record's field names, each optional (an unset one
// keeps its default); an unknown name is an error.
template <ReflectedRecord R>
struct FieldCodec<R, void> {
  static void load(const nlohmann::json& j, R& out, LoadContext& ctx, const std::string& path) {
    const auto& fields = recordFields<R>();
    std::string names;
    for (const auto& f : fields) names += (names.empty() ? "" : ", ") + f.name;
    if (!codec::isObject(j))
      return ctx.error(path, "expected an object of " + names + ", found " + codec::describe(j));
    codec::forEachMember(j, [&](const std::string& key, const nlohmann::json& value) {
      const RecordField<R>* field = nullptr;
      for (const auto& f : fields)
        if (f.name == key) field = &f;
      if (!field) return ctx.error(path + "." + key, "expected one of " + names), false;
      field->load(out, value, ctx, path + "." + key);
      return true;
    });
  }
  static std::string format(const R& v) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& f : recordFields<R>()) texts.emplace_back(f.name, f.format(v));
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
    for (const auto& f : recordFields<R>()) f.copy(from, to, map);
  }
};

}  // namespace mc

// In the record struct: `MC_RECORD(Ability)`; in its .cpp: `MC_REFLECT_RECORD(Ability) {
// r.field("cooldown", &Ability::cooldown); }`.
#define MC_RECORD(T) static void reflect(::mc::RecordBuilder<T>& r)
#define MC_REFLECT_RECORD(T) void T::reflect([[maybe_unused]] ::mc::RecordBuilder<T>& r)
