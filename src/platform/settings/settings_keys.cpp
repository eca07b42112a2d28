#include "platform/settings/settings_keys.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/settings/game_settings.h"
#include "platform/settings/settings_panel.h"

namespace mc {

SettingsKeys& SettingsKeys::of(World& world) {
  return world.system<SettingsKeys>();
}

void SettingsKeys::sampleInput() {
  const Input& input = Input::of(world_);
  if (input.getKeyDown(Key::F1)) toggleOptions(world_);
  if (input.getKeyDown(Key::F11)) toggleFullscreen(world_);
}

void SettingsKeys::toggleOptions(World& world) {
  SettingsPanel* panel = world.findObjectOfType<SettingsPanel>();
  // Screens without a gear button still get the panel from the key.
  if (!panel) panel = &world.createObject("Settings").addComponent<SettingsPanel>();
  panel->Toggle();
}

void SettingsKeys::toggleFullscreen(World& world) {
  // Through the panel when there is one, so an open overlay shows the new value.
  if (SettingsPanel* panel = world.findObjectOfType<SettingsPanel>(true)) {
    panel->Flip("fullscreen");
    return;
  }
  SettingsStore& store = SettingsStore::of(world);
  GameSettings s = store.get();
  s.fullscreen = !s.fullscreen;
  store.set(std::move(s));
}

}  // namespace mc
