/*
 * Reads the player's settings from JSON, repairs what it can, and pushes changes into the engine
 * and back to disk. The constructor only reads: the values reach audio, rendering, input and the
 * display hook when apply or set runs. Bad fields are gathered in one list on the way through
 * read, and a file with any such field is moved aside before a cleaned one is saved. If moving
 * fails, writable_ goes false and save does nothing for the rest of the run.
 */
#include "platform/settings/game_settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/core/file_backup.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/touch_input.h"
#include "platform/render/render_system.h"

namespace mc {

nlohmann::json GameSettings::toJson() const {
  // Starts as an empty object, because a default json value is null and fromJson would reject
  // "keys": null when no key is bound.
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

bool GameSettings::canBind(Key key) {
  // The back key, the options key and the fullscreen key work on every screen (SettingsKeys).
  return key != Key::None && key != Key::Escape && key != Key::F1 && key != Key::F11 &&
         key < Key::Count;
}

void GameSettings::fromJson(const nlohmann::json& j, GameSettings& out,
                            std::vector<std::string>& dropped) {
  // A missing field is silently left alone; only one of the wrong kind is reported. Numbers out of
  // range are accepted and clamped: 1.7 becomes 1 and -0.2 becomes 0.
  auto volume = [&](const char* name, float& v) {
    if (!j.contains(name)) return;
    if (!j[name].is_number()) return dropped.push_back(std::string(name) + ": expected a number");
    v = static_cast<float>(std::clamp(j[name].get<double>(), 0.0, 1.0));
  };
  auto flag = [&](const char* name, bool& v) {
    if (!j.contains(name)) return;
    if (!j[name].is_boolean())
      return dropped.push_back(std::string(name) + ": expected true or false");
    v = j[name].get<bool>();
  };
  volume("masterVolume", out.masterVolume);
  volume("musicVolume", out.musicVolume);
  volume("effectsVolume", out.effectsVolume);
  flag("fullscreen", out.fullscreen);
  flag("vsync", out.vsync);
  flag("shadows", out.shadows);
  if (!j.contains("keys")) return;
  if (!j["keys"].is_object()) return dropped.push_back("keys: expected an object");
  // Each binding stands alone, so a bad one is reported and the rest are still taken. Only the key
  // is checked; the button name is used as it stands.
  for (const auto& [name, value] : j["keys"].items()) {
    const auto key = value.is_string() ? keyFromName(value.get<std::string>()) : std::nullopt;
    if (!key)
      dropped.push_back("keys." + escapeText(name) + ": expected a key name");
    else if (!canBind(*key))
      dropped.push_back(
          "keys." + escapeText(name) + ": " + std::string(keyName(*key)) +
          " is kept for the back key, the options or fullscreen and cannot stand in for a button");
    else
      out.keys[name] = *key;
  }
}

SettingsStore::SettingsStore(World& world) : world_(world) {
  const std::string file = path();
  std::error_code ec;
  // symlink_status looks at the link itself, so a link with a missing target still goes to read
  // and is reported, while a plain missing file quietly means defaults.
  if (file.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
  read(file);
}

void SettingsStore::read(const std::string& file) {
  Log& log = world_.log();
  std::string text, problem;
  nlohmann::json j;
  std::vector<BadJsonMember> unreadable;
  // Settings are a few hundred bytes; a file of more than a megabyte is none.
  if (!readDataFile(file, text, problem, 1u << 20) ||
      !parseJsonObject(text, j, unreadable, problem)) {
    // Logged before the move, since moveAside is handed the same problem string for its own
    // failure.
    log.error(file + ": " + problem + "; using the default settings");
    // Only a file is moved aside; something else in its place is left for the player.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && !moveAside(file, kBackups, problem)) {
      writable_ = false;
      log.error(file + ": could not be moved aside (" + problem +
                "), so it is left as it is and setting changes are not saved");
    }
    return;
  }
  std::vector<std::string> dropped;
  for (BadJsonMember& member : unreadable) {
    // One bad binding costs only itself: the bindings are read member by member too.
    nlohmann::json keys;
    std::vector<BadJsonMember> badKeys;
    std::string ignored;
    // The good bindings are put back into j, where fromJson checks them like any others; only the
    // bad ones are listed.
    if (member.key == "keys" && parseJsonObject(member.value, keys, badKeys, ignored)) {
      j["keys"] = std::move(keys);
      for (const BadJsonMember& k : badKeys)
        dropped.push_back("keys." + escapeText(k.key) + ": " + k.problem);
    } else {
      dropped.push_back(escapeText(member.key) + ": " + member.problem);
    }
  }
  // settings_ still holds its defaults here, and fromJson leaves rejected fields untouched, which
  // is what makes the log text below true.
  GameSettings::fromJson(j, settings_, dropped);
  if (dropped.empty()) return;
  for (const std::string& d : dropped) log.error(file + ": " + d + "; left at its default");
  if (!moveAside(file, kBackups, problem)) {
    writable_ = false;
    log.error(file + ": kept the other settings; the file could not be moved aside (" + problem +
              "), so it is left as it is and setting changes are not saved");
    return;
  }
  log.error(file + ": kept the other settings; the file as read is in " + backupName(file, 0));
  // The file has just been moved away, so without this the kept settings would be gone from
  // settings.json at the next start.
  save();
}

SettingsStore& SettingsStore::of(World& world) {
  return world.system<SettingsStore>();
}

std::string SettingsStore::path() const {
  const std::string& dir = world_.settings().dataDir;
  return dir.empty() ? "" : dir + "/settings.json";
}

void SettingsStore::set(GameSettings settings) {
  // Applied before saving, so a change takes effect in this run even if it cannot be written.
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
    // Works on a copy of the current bindings: a button named in the settings has its keys
    // replaced by the one chosen, and the others keep theirs.
    TouchBindings bindings = kit.bindings();
    for (const auto& [name, key] : settings_.keys) bindings.buttons[name].keys = {key};
    kit.setBindings(std::move(bindings));
  }
  // Called on every apply, even if only a volume changed, so the receiver must cope with unchanged
  // display values.
  if (onDisplayChange) onDisplayChange(settings_);
}

void SettingsStore::save() {
  const std::string file = path();
  if (file.empty() || !writable_) return;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  // A new file renamed over the old one: a crash mid-write never leaves half a file.
  const std::string temp = file + ".part";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << settings_.toJson().dump(2) << "\n";
    // Flushing brings out write errors while the old file is still untouched; on failure only the
    // part file is removed. The enclosing block then closes the stream before the rename, as some
    // platforms refuse to rename an open file.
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
