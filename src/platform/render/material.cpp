/*
 * Looks up a material's named colours and converts materials to and from JSON. Loading from data
 * and parsing from text share one strict reader, which differs only in what becomes of its error:
 * load reports it to the context, parse just returns false. Formatting leaves out settings at
 * their defaults, which the reader fills in again because it starts from a default Material.
 */
#include "platform/render/material.h"

#include <nlohmann/json.hpp>

namespace mc {

namespace {

using nlohmann::json;

// Reads into `out`; the first problem goes to `error` as `path: what was expected`.
bool readMaterial(const json& j, Material& out, const std::string& path, std::string& errorPath,
                  std::string& error) {
  // Returns false so that a caller can record the problem and leave in one statement.
  auto fail = [&](const std::string& at, const std::string& what) {
    errorPath = at;
    error = what;
    return false;
  };
  auto readColor = [&](const json& v, Color& c, const std::string& at) {
    // Alpha starts at 1, so a three-number colour such as [1, 0, 0] comes out opaque.
    float f[4] = {0, 0, 0, 1};
    if (!codec::readFloats(v, f, 3, 4))
      return fail(at, "expected an array of 3 to 4 numbers, found " + codec::describe(v));
    c = Color(f[0], f[1], f[2], f[3]);
    return true;
  };
  if (!j.is_object()) return fail(path, "expected a material object, found " + codec::describe(j));
  // Reading goes into a local material that is moved to `out` at the very end, so a failure
  // halfway leaves `out` as it was.
  Material m;
  for (auto& [key, v] : j.items()) {
    const std::string at = path + "." + key;
    if (key == "color") {
      if (!readColor(v, m.color, at)) return false;
    } else if (key == "colors") {
      if (!v.is_object())
        return fail(at, "expected an object of colours, found " + codec::describe(v));
      for (auto& [name, c] : v.items())
        if (!readColor(c, m.colors[name], at + "." + name)) return false;
    } else if (key == "mainTexture") {
      if (!v.is_string()) return fail(at, "expected a texture name, found " + codec::describe(v));
      m.mainTexture = v.get<std::string>();
    } else if (key == "mainTextureOffset" || key == "mainTextureScale") {
      float f[2] = {0, 0};
      if (!codec::readFloats(v, f, 2, 2))
        return fail(at, "expected an array of 2 numbers, found " + codec::describe(v));
      (key == "mainTextureOffset" ? m.mainTextureOffset : m.mainTextureScale) = Vector2(f[0], f[1]);
    } else {
      // Unknown keys are errors, so a misspelt setting is reported instead of being silently
      // ignored.
      return fail(at, "expected color, colors, mainTexture, mainTextureOffset or mainTextureScale");
    }
  }
  out = std::move(m);
  return true;
}

json colorJson(Color c) {
  return json::array({c.r, c.g, c.b, c.a});
}

}  // namespace

bool Material::hasColor(std::string_view name) const {
  return name == kMainColor || colors.find(name) != colors.end();
}

Color Material::getColor(std::string_view name) const {
  if (name == kMainColor) return color;
  auto it = colors.find(name);
  return it == colors.end() ? Color::black() : it->second;
}

// The main colour lives in its own member, not in the map. For other names the map's transparent
// comparison finds a string_view directly, and a std::string is built just when a new entry is
// added.
void Material::setColor(std::string_view name, Color value) {
  if (name == kMainColor)
    color = value;
  else if (auto it = colors.find(name); it != colors.end())
    it->second = value;
  else
    colors.emplace(std::string(name), value);
}

void FieldCodec<Material>::load(const json& j, Material& out, LoadContext& ctx,
                                const std::string& path) {
  std::string at, what;
  if (!readMaterial(j, out, path, at, what)) ctx.error(at, what);
}

std::string FieldCodec<Material>::format(const Material& m) {
  json j = {{"color", colorJson(m.color)}};
  // The main colour is written even when white; the remaining keys appear where they differ from
  // the default, which keeps the text short.
  if (!m.colors.empty()) {
    json colors = json::object();
    for (auto& [name, c] : m.colors) colors[name] = colorJson(c);
    j["colors"] = colors;
  }
  if (!m.mainTexture.empty()) j["mainTexture"] = m.mainTexture;
  if (m.mainTextureOffset != Vector2::zero())
    j["mainTextureOffset"] = json::array({m.mainTextureOffset.x, m.mainTextureOffset.y});
  if (m.mainTextureScale != Vector2(1, 1))
    j["mainTextureScale"] = json::array({m.mainTextureScale.x, m.mainTextureScale.y});
  return j.dump();
}

bool FieldCodec<Material>::parse(const std::string& text, Material& out, World&) {
  // With exceptions turned off, malformed text gives a discarded value, which must be checked
  // before reading it.
  json j = json::parse(text, nullptr, false);
  std::string at, what;
  return !j.is_discarded() && readMaterial(j, out, "material", at, what);
}

}  // namespace mc
