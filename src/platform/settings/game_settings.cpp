#include "platform/settings/game_settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/touch_input.h"
#include "platform/render/render_system.h"

namespace mc {

nlohmann::json GameSettings::toJson() const {
  nlohmann::json keysJson = nlohmann::json::object();
  for (const auto& [name, key] : keys) keysJson[name] = std::string(keyName(key));
  return {{"masterVolume", masterVolume},
          {"musicVolume", musicVolume},
          {"effectsVolume", effectsVolume},
          {"fullscreen", fullscreen},
          {"vsync", vsync},
          {"shadows", shadows},
          {"keys", keysJson}};
}

bool GameSettings::fromJson(const nlohmann::json& j, GameSettings& out, std::string& error) {
  if (!j.is_object()) return error = "expected an object", false;
  auto volume = [&](const char* name, float& v) {
    if (!j.contains(name)) return true;
    if (!j[name].is_number()) return error = std::string(name) + ": expected a number", false;
    v = std::clamp(j[name].get<float>(), 0.0f, 1.0f);
    return true;
  };
  auto flag = [&](const char* name, bool& v) {
    if (!j.contains(name)) return true;
    if (!j[name].is_boolean()) return error = std::string(name) + ": expected true or false", false;
    v = j[name].get<bool>();
    return true;
  };
  if (!volume("masterVolume", out.masterVolume) || !volume("musicVolume", out.musicVolume) ||
      !volume("effectsVolume", out.effectsVolume) || !flag("fullscreen", out.fullscreen) ||
      !flag("vsync", out.vsync) || !flag("shadows", out.shadows))
    return false;
  if (j.contains("keys")) {
    if (!j["keys"].is_object()) return error = "keys: expected an object", false;
    for (const auto& [name, value] : j["keys"].items()) {
      const auto key = value.is_string() ? keyFromName(value.get<std::string>()) : std::nullopt;
      if (!key) return error = "keys." + name + ": expected a key name", false;
      out.keys[name] = *key;
    }
  }
  return true;
}

SettingsStore::SettingsStore(World& world) : world_(world) {
  const std::string file = path();
  if (file.empty() || !std::filesystem::exists(file)) return;
  std::ifstream in(file);
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  GameSettings loaded;
  std::string error;
  if (j.is_discarded()) error = "not JSON";
  if (error.empty() && GameSettings::fromJson(j, loaded, error)) {
    settings_ = std::move(loaded);
    return;
  }
  world_.log().error(file + ": " + error + "; using the default settings");
}

SettingsStore& SettingsStore::of(World& world) {
  return world.system<SettingsStore>();
}

std::string SettingsStore::path() const {
  const std::string& dir = world_.settings().dataDir;
  return dir.empty() ? "" : dir + "/settings.json";
}

void SettingsStore::set(GameSettings settings) {
  settings_ = std::move(settings);
  apply();
  save();
}

void SettingsStore::apply() {
  AudioSystem& audio = AudioSystem::of(world_);
  audio.masterVolume = settings_.masterVolume;
  audio.musicVolume = settings_.musicVolume;
  audio.effectsVolume = settings_.effectsVolume;
  RenderSystem::of(world_).settings.shadows = settings_.shadows;
  if (!settings_.keys.empty()) {
    TouchInput& kit = TouchInput::of(world_);
    TouchBindings bindings = kit.bindings();
    for (const auto& [name, key] : settings_.keys) bindings.buttons[name].keys = {key};
    kit.setBindings(std::move(bindings));
  }
  if (onDisplayChange) onDisplayChange(settings_);
}

void SettingsStore::save() {
  const std::string file = path();
  if (file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  // A new file renamed over the old one: a crash mid-write never leaves half a file.
  const std::string temp = file + ".part";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << settings_.toJson().dump(2) << "\n";
    if (!out.flush()) {
      world_.log().error(file + ": cannot be written");
      std::remove(temp.c_str());
      return;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    world_.log().error(file + ": cannot be written (" + ec.message() + ")");
    std::remove(temp.c_str());
  }
}

}  // namespace mc
