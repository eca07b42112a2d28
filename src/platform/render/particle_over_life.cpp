/*
 * Converts particle size curves, colour curves and number ranges between JSON and their types. One
 * template reads both kinds of curve, choosing the value reader by overload, and a second reader
 * handles ranges. The load functions pass the first problem on to the context with its path; the
 * parse functions run the same readers over text and keep just success or failure. In both cases a
 * rejected input leaves the destination unchanged. What format writes follows the same shape that
 * the readers accept.
 */
#include "platform/render/particle_over_life.h"

#include <nlohmann/json.hpp>

namespace mc::particle_codec {

namespace {

using nlohmann::json;

// The first problem found: where and what was expected.
struct Problem {
  std::string at, what;
};

bool readValue(const json& j, float& out) {
  return jsonFloat(j, out);
}

// Fewer than four numbers leave alpha at its preset 1.
bool readValue(const json& j, Color& out) {
  float f[4] = {0, 0, 0, 1};
  if (!codec::readFloats(j, f, 3, 4)) return false;
  out = Color(f[0], f[1], f[2], f[3]);
  return true;
}

// Accepts a non-empty array of [life fraction, value] pairs. `valueKind` is used just for the
// wording of errors.
template <class T>
bool readKeys(const json& j, OverLife<T>& out, const std::string& path, const char* valueKind,
              Problem& p) {
  auto fail = [&](std::string at, std::string what) {
    p = {std::move(at), std::move(what)};
    return false;
  };
  if (!j.is_array() || j.empty())
    return fail(path, "expected an array of [life fraction, " + std::string(valueKind) +
                          "] keys, found " + codec::describe(j));
  // Keys collect in a local curve, so an error in a later key can't leave `out` half filled.
  OverLife<T> read;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const json& key = j[i];
    if (!key.is_array() || key.size() != 2)
      return fail(at, "expected a [life fraction, " + std::string(valueKind) + "] pair, found " +
                          codec::describe(key));
    float t = 0;
    if (!jsonFloat(key[0], t) || t < 0 || t > 1)
      return fail(at + "[0]",
                  "expected a life fraction from 0 to 1, found " + codec::describe(key[0]));
    // Fractions must rise strictly, so the keys come out sorted and without duplicates: 0, 0.5, 1
    // passes, while 0, 0.5, 0.5 fails at "[2][0]".
    if (!read.keys.empty() && t <= read.keys.back().t)
      return fail(at + "[0]", "expected a life fraction above the previous key's");
    T value{};
    if (!readValue(key[1], value))
      return fail(at + "[1]",
                  "expected " + std::string(valueKind) + ", found " + codec::describe(key[1]));
    read.keys.push_back({t, value});
  }
  out = std::move(read);
  return true;
}

bool readRange(const json& j, FloatRange& out, const std::string& path, Problem& p) {
  float f[2] = {0, 0};
  // A bare number is a range of no width: 2 reads as min 2 and max 2. Since this test comes first,
  // anything else has to be a pair, and [3, 1] is refused because its ends are reversed.
  if (jsonFloat(j, f[0])) {
    out = {f[0], f[0]};
    return true;
  }
  if (!codec::readFloats(j, f, 2, 2) || f[0] > f[1]) {
    p = {path, "expected a number or [min, max] with min <= max, found " + codec::describe(j)};
    return false;
  }
  out = {f[0], f[1]};
  return true;
}

// These overloads let formatKeys write either kind of curve, mirroring the readValue pair.
json valueJson(float v) {
  return v;
}

json valueJson(Color c) {
  return json::array({c.r, c.g, c.b, c.a});
}

template <class T>
std::string formatKeys(const OverLife<T>& v) {
  json j = json::array();
  for (const auto& k : v.keys) j.push_back(json::array({k.t, valueJson(k.value)}));
  return j.dump();
}

// `read` is one of the readers above wrapped in a lambda that fixes its path. The parser throws no
// exceptions here, so bad syntax shows up as a discarded value and `read` is not called.
template <class T, class Read>
bool parseText(const std::string& text, T& out, Read read) {
  const json j = json::parse(text, nullptr, false);
  Problem p;
  return !j.is_discarded() && read(j, out, p);
}

}  // namespace

void load(const json& j, SizeOverLife& out, LoadContext& ctx, const std::string& path) {
  // The Problem is declared in the `if` itself, so it lasts just long enough to be reported.
  if (Problem p; !readKeys(j, out, path, "size factor", p)) ctx.error(p.at, p.what);
}

void load(const json& j, ColorOverLife& out, LoadContext& ctx, const std::string& path) {
  if (Problem p; !readKeys(j, out, path, "colour [r, g, b(, a)]", p)) ctx.error(p.at, p.what);
}

void load(const json& j, FloatRange& out, LoadContext& ctx, const std::string& path) {
  if (Problem p; !readRange(j, out, path, p)) ctx.error(p.at, p.what);
}

std::string format(const SizeOverLife& v) {
  return formatKeys(v);
}

std::string format(const ColorOverLife& v) {
  return formatKeys(v);
}

// Equal ends collapse to one number, the short form that readRange takes back: 1 to 1 gives a
// single number, 1 to 2 a bracketed pair.
std::string format(const FloatRange& v) {
  return v.min == v.max ? codec::formatFloat(v.min)
                        : "[" + codec::formatFloat(v.min) + ", " + codec::formatFloat(v.max) + "]";
}

bool parse(const std::string& text, SizeOverLife& out) {
  // The path is empty because parseText throws the Problem away; the caller learns just whether it
  // worked.
  return parseText(text, out, [](const json& j, SizeOverLife& o, Problem& p) {
    return readKeys(j, o, "", "size factor", p);
  });
}

bool parse(const std::string& text, ColorOverLife& out) {
  return parseText(text, out, [](const json& j, ColorOverLife& o, Problem& p) {
    return readKeys(j, o, "", "colour", p);
  });
}

bool parse(const std::string& text, FloatRange& out) {
  return parseText(text, out,
                   [](const json& j, FloatRange& o, Problem& p) { return readRange(j, o, "", p); });
}

}  // namespace mc::particle_codec
