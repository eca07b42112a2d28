/*
 * Builds the options overlay in code and keeps it in step with the settings store. The first Open
 * calls build, which creates the rows and records each value label in values_ under a short name;
 * refresh later finds the text for each label by that name. Buttons call Adjust, Flip and Rebind
 * by method name with a string argument. Each change copies the settings, alters the copy, hands
 * it to the store, which applies and saves it, and then refreshes. Rebinding takes two steps:
 * Rebind marks the button in capturing_, and update waits for the key.
 */
#include "platform/settings/settings_panel.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_input.h"
#include "platform/settings/game_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_layout.h"

namespace mc {

// callOnClick refers to these methods by string, so a renamed method must be changed both here and
// in build.
MC_REFLECT(SettingsPanel) {
  t.method("Open", &SettingsPanel::Open)
      .method("Close", &SettingsPanel::Close)
      .method("Toggle", &SettingsPanel::Toggle)
      .method("Adjust", &SettingsPanel::Adjust)
      .method("Flip", &SettingsPanel::Flip)
      .method("Rebind", &SettingsPanel::Rebind);
}

namespace {

constexpr Color kCard{0.1f, 0.12f, 0.2f, 0.98f};
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kButton{0.24f, 0.42f, 0.74f, 1};
constexpr Color kClose{0.78f, 0.24f, 0.22f, 1};
constexpr Color kNone{0, 0, 0, 0};

Object& box(World& world, Object& parent, const std::string& name, Vector2 anchor, Vector2 size,
            Vector2 offset, Color background) {
  Object& o = world.createObject(name, &parent.transform());
  auto& l = o.addComponent<RectLayout>();
  // One point serves as both anchors and the pivot, so the box keeps a fixed size and offset is
  // measured from that point of the parent.
  l.anchorMin = l.anchorMax = l.pivot = anchor;
  l.size = size;
  l.offset = offset;
  l.background = background;
  // Half the height is the largest useful radius, capped at 14: a box 52 high gets 14, one 20 high
  // gets 10. A transparent box has no corners to round.
  l.cornerRadius = background.a > 0 ? std::min(size.y / 2, 14.0f) : 0;
  return o;
}

Label& text(Object& o, const std::string& s, int size, TextAlignment align) {
  auto& label = o.addComponent<Label>();
  label.text = s;
  label.fontSize = size;
  label.alignment = align;
  return label;
}

void callOnClick(Object& button, Object& panel, const std::string& method, const std::string& arg) {
  auto& b = button.addComponent<Button>();
  MethodBinding call;
  call.target = Ref<Object>(panel);
  call.type = "SettingsPanel";
  call.method = method;
  // Close takes no argument, so for it the binding's arg is left unset rather than set to an empty
  // string.
  if (!arg.empty()) call.arg = arg;
  b.onClick.push_back(std::move(call));
}

std::string percent(float v) {
  // Rounded, not cut off, so a float just below a whole percent does not show one less.
  return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

}  // namespace

const std::vector<std::string>& SettingsPanel::rebindable() {
  return TouchInput::of(world()).bindings().rebindable;
}

void SettingsPanel::build() {
  World& w = world();
  Object& self = object();
  // A canvas already on the object is used with its own settings.
  if (!self.getComponent<Canvas>()) {
    auto& canvas = self.addComponent<Canvas>();
    canvas.match = 1;
    canvas.sortOrder = 500;  // over the game's own screens, under the ads
  }
  Object& root = w.createObject("SettingsOverlay", &self.transform());
  auto& dim = root.addComponent<RectLayout>();
  dim.anchorMin = {0, 0};
  dim.anchorMax = {1, 1};
  dim.size = {0, 0};
  dim.background = kDim;
  Object& card = box(w, root, "SettingsCard", {0.5f, 0.5f}, {900, 660}, {0, 0}, kCard);
  card.getComponent<RectLayout>()->safeArea = true;  // its heading clear of a top banner
  text(card, "Settings", 40, TextAlignment::Top).color = {1, 0.82f, 0.3f, 1};

  struct Row {
    const char* key;
    const char* title;
    bool toggle;
  };
  const Row rows[] = {{"master", "Master volume", false}, {"music", "Music", false},
                      {"effects", "Effects", false},      {"fullscreen", "Fullscreen", true},
                      {"vsync", "Vertical sync", true},   {"shadows", "Shadows", true}};
  // Rows step down by 56 from 230 to -50, leaving y at -106 for the key buttons below.
  float y = 230;
  for (const Row& r : rows) {
    Object& title =
        box(w, card, std::string("Settings") + r.title, {0.5f, 0.5f}, {300, 52}, {-250, y}, kNone);
    text(title, r.title, 26, TextAlignment::Left);
    if (r.toggle) {
      Object& flip = box(w, card, std::string("SettingsFlip_") + r.key, {0.5f, 0.5f}, {200, 52},
                         {80, y}, kButton);
      // The name stored here must be one that refresh knows, or the label stays empty.
      values_.emplace_back(r.key, Ref<Label>(text(flip, "", 24, TextAlignment::Center)));
      callOnClick(flip, self, "Flip", r.key);
    } else {
      Object& down = box(w, card, std::string("SettingsDown_") + r.key, {0.5f, 0.5f}, {64, 52},
                         {-20, y}, kButton);
      text(down, "-", 30, TextAlignment::Center);
      // The last character carries the direction: Adjust splits "master-" into the name "master"
      // and a step down.
      callOnClick(down, self, "Adjust", std::string(r.key) + "-");
      Object& value = box(w, card, std::string("SettingsValue_") + r.key, {0.5f, 0.5f}, {110, 52},
                          {80, y}, kNone);
      values_.emplace_back(r.key, Ref<Label>(text(value, "", 26, TextAlignment::Center)));
      Object& up = box(w, card, std::string("SettingsUp_") + r.key, {0.5f, 0.5f}, {64, 52},
                       {180, y}, kButton);
      text(up, "+", 30, TextAlignment::Center);
      callOnClick(up, self, "Adjust", std::string(r.key) + "+");
    }
    y -= 56;
  }
  const auto& names = rebindable();
  // Four keys to a row: the fifth name (i = 4) gets column 0, row 1, so x = -300 and ky = -106 -
  // 20 - 62 = -188.
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t column = i % 4, row = i / 4;
    const float x = -300 + static_cast<float>(column) * 200;
    const float ky = y - 20 - static_cast<float>(row) * 62;
    Object& key = box(w, card, "SettingsKey_" + names[i], {0.5f, 0.5f}, {188, 52}, {x, ky},
                      {0.3f, 0.34f, 0.46f, 1});
    // The "key:" prefix keeps a button that happens to be called "music" apart from the volume row
    // of that name.
    values_.emplace_back("key:" + names[i], Ref<Label>(text(key, "", 20, TextAlignment::Center)));
    callOnClick(key, self, "Rebind", names[i]);
  }
  Object& close = box(w, card, "SettingsClose", {0.5f, 0}, {220, 64}, {0, 30}, kClose);
  text(close, "Close", 28, TextAlignment::Center);
  callOnClick(close, self, "Close", "");
  overlay_ = Ref<Object>(root);
}

void SettingsPanel::refresh() {
  const GameSettings& s = SettingsStore::of(world()).get();
  auto onOff = [](bool v) { return std::string(v ? "On" : "Off"); };
  for (auto& [what, label] : values_) {
    Label* l = label.get();
    if (!l) continue;
    if (what == "master")
      l->text = percent(s.masterVolume);
    else if (what == "music")
      l->text = percent(s.musicVolume);
    else if (what == "effects")
      l->text = percent(s.effectsVolume);
    else if (what == "fullscreen")
      l->text = onOff(s.fullscreen);
    else if (what == "vsync")
      l->text = onOff(s.vsync);
    else if (what == "shadows")
      l->text = onOff(s.shadows);
    else if (what.rfind("key:", 0) == 0) {
      // Drops the four characters of "key:", so "key:Jump" looks up the button Jump.
      const std::string button = what.substr(4);
      // What stands in for the button now: the player's key, else the shipped binding's first.
      std::string key = "-";
      const auto& bound = TouchInput::of(world()).bindings().buttons;
      if (auto it = bound.find(button); it != bound.end() && !it->second.keys.empty())
        key = std::string(keyName(it->second.keys.front()));
      else if (it != bound.end() && !it->second.mouseButtons.empty())
        key = "Mouse" + std::to_string(it->second.mouseButtons.front());
      // Only the button being rebound shows the prompt, so refresh must run whenever capturing_
      // changes while the overlay is open.
      l->text = button + ": " + (capturing_ == button ? "press a key" : key);
    }
  }
}

void SettingsPanel::Open() {
  if (!overlay_) build();
  overlay_->setActive(true);
  // Cleared before refresh, so a capture left from earlier does not show its prompt again.
  capturing_.clear();
  refresh();
}

void SettingsPanel::Close() {
  // Ends a half-made binding; otherwise the next Open would have to deal with it.
  capturing_.clear();
  if (Object* o = overlay_.get()) o->setActive(false);
}

void SettingsPanel::Toggle() {
  isOpen() ? Close() : Open();
}

bool SettingsPanel::isOpen() const {
  const Object* o = overlay_.get();
  return o && o->activeInHierarchy();
}

void SettingsPanel::Adjust(const std::string& what) {
  // A valid argument has a name and a sign, so at least two characters; this also keeps back() off
  // an empty string.
  if (what.size() < 2) return;
  GameSettings s = SettingsStore::of(world()).get();
  const float step = what.back() == '+' ? 0.1f : what.back() == '-' ? -0.1f : 0.0f;
  const std::string name = what.substr(0, what.size() - 1);
  float* v = name == "master"    ? &s.masterVolume
             : name == "music"   ? &s.musicVolume
             : name == "effects" ? &s.effectsVolume
                                 : nullptr;
  // An unknown name or sign changes nothing and saves nothing. Otherwise the result snaps to
  // tenths, so repeated steps do not drift: 0.83 up gives 0.93, then 9.3 rounds to 9 and the
  // volume is 0.9. A step up from 1 is clamped back to 1.
  if (!v || step == 0) return;
  *v = std::clamp(std::round((*v + step) * 10) / 10, 0.0f, 1.0f);
  SettingsStore::of(world()).set(std::move(s));
  refresh();
}

void SettingsPanel::Flip(const std::string& what) {
  // Edits a copy, so an unknown name can return without a write to the settings file.
  GameSettings s = SettingsStore::of(world()).get();
  if (what == "fullscreen")
    s.fullscreen = !s.fullscreen;
  else if (what == "vsync")
    s.vsync = !s.vsync;
  else if (what == "shadows")
    s.shadows = !s.shadows;
  else
    return;
  SettingsStore::of(world()).set(std::move(s));
  refresh();
}

void SettingsPanel::Rebind(const std::string& button) {
  // Only arms the capture; update takes the next key pressed. Choosing another button first moves
  // the capture to that one.
  capturing_ = button;
  refresh();
}

void SettingsPanel::update() {
  if (!isOpen() || capturing_.empty()) return;
  const Input& input = Input::of(world());
  // The back key is the game's: it drops a half-made binding rather than becoming one.
  if (input.getKeyDown(Key::Escape)) {
    capturing_.clear();
    refresh();
    return;
  }
  // Scans in enum order, so of two keys pressed in the same frame the lower one wins. Keys that
  // canBind refuses are passed over and the capture goes on waiting.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    const auto key = static_cast<Key>(k);
    if (!GameSettings::canBind(key) || !input.getKeyDown(key)) continue;
    GameSettings s = SettingsStore::of(world()).get();
    // capturing_ is the map key, so it is cleared only after this line. The store is set before
    // refresh because the label reads the touch kit's bindings, which set updates through apply.
    s.keys[capturing_] = key;
    capturing_.clear();
    SettingsStore::of(world()).set(std::move(s));
    refresh();
    return;
  }
}

}  // namespace mc
