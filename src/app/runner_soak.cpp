#include <cstdio>
#include <random>

#include "app/runner.h"
#include "platform/core/application.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_input.h"
#include "platform/input/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"

namespace mc {

namespace {

// Resident memory of this process in MB (Linux).
double residentMegabytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? static_cast<double>(resident) * 4096.0 / (1 << 20) : 0;
}

// A way out of the game would end the soak early; everything else is fair game.
bool leavesTheGame(const Object& o) {
  const std::string& name = o.name();
  return name.find("Quit") != std::string::npos || name.find("Exit") != std::string::npos;
}

}  // namespace

// soak SECONDS [MAX_GROWTH_MB]: random but seeded (--seed) input for SECONDS of frame time:
// clicks on active buttons, touch taps and sticks, keys, and now and then a scene change to a
// random build index. Fails when the game quits or memory grows more than MAX_GROWTH_MB (default
// 256) past its size after the first scene change.
// One loop of frames choosing among the input kinds above, with the memory check beside it.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
void Runner::registerSoakCommand() {
  // NOLINTNEXTLINE(readability-function-cognitive-complexity)
  addCommand("soak", [this](const ScriptCommand& c) {
    double seconds = 0, growth = 256;
    float f = 0;
    if (c.words.size() < 2 || c.words.size() > 3 || !codec::parseFloat(c.words[1], f) || f <= 0 ||
        f > kMaxScriptSeconds)
      return bad(c, "expected soak SECONDS [MAX_GROWTH_MB]");
    seconds = f;
    if (c.words.size() == 3) {
      if (!codec::parseFloat(c.words[2], f) || f <= 0) return bad(c, "expected a growth in MB");
      growth = f;
    }
    std::mt19937_64 random(options_.seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const Key keys[] = {Key::Space,     Key::Return,     Key::W,         Key::A,
                        Key::S,         Key::D,          Key::UpArrow,   Key::DownArrow,
                        Key::LeftArrow, Key::RightArrow, Key::LeftShift, Key::E,
                        Key::Q,         Key::F,          Key::Alpha1,    Key::Alpha2};
    const long long frames = std::llround(seconds * options_.fps);
    double baseline = -1, peak = 0;
    long long scenes = 0, clicks = 0;
    for (long long i = 0; i < frames; ++i) {
      World& w = world();
      if (chance(0.05)) {
        std::vector<Object*> buttons;
        for (auto& o : w.objects()) {
          if (o->destroying() || !o->activeInHierarchy() || leavesTheGame(*o)) continue;
          Button* b = o->getComponent<Button>();
          if (b && b->interactable && b->isActiveAndEnabled()) buttons.push_back(o.get());
        }
        if (!buttons.empty())
          PointerEvents::of(w).queueClick(*buttons[pick(buttons.size())]), ++clicks;
      }
      TouchInput& touch = TouchInput::of(w);
      if (chance(0.05) && !touch.buttonControls().empty()) {
        TouchButton* b = touch.buttonControls()[pick(touch.buttonControls().size())];
        if (!leavesTheGame(b->object()))
          for (auto kind :
               {PointerEvents::Kind::Down, PointerEvents::Kind::Up, PointerEvents::Kind::Click})
            PointerEvents::of(w).queue(b->object(), kind);
      }
      if (chance(0.1))
        for (const char* axis : {"Horizontal", "Vertical"})
          if (TouchJoystick* stick = touch.findJoystick(axis))
            stick->setAxisValue(axis, std::uniform_real_distribution<float>(-1, 1)(random));
      if (chance(0.1)) Input::of(w).tapKey(keys[pick(std::size(keys))]);
      if (chance(1.0 / (5 * options_.fps)) && w.scenes().sceneCount() > 0) {
        w.scenes().loadScene(static_cast<int>(pick(static_cast<size_t>(w.scenes().sceneCount()))));
        ++scenes;
      }
      if (!frame()) break;
      const double now = residentMegabytes();
      peak = std::max(peak, now);
      if (baseline < 0 && scenes > 0) baseline = now;
      if (baseline >= 0 && now - baseline > growth)
        return fail(c, "memory grew from " + std::to_string(baseline) + " MB to " +
                           std::to_string(now) + " MB");
    }
    if (stopped() && stopCode_ != kExitOk) return stopCode_;
    if (quitDone_) return fail(c, "the game quit during the soak");
    world().log().info("Soak: " + std::to_string(frames) + " frames, " + std::to_string(clicks) +
                       " clicks, " + std::to_string(scenes) + " scene changes, resident " +
                       std::to_string(static_cast<int>(peak)) + " MB at most");
    return kExitOk;
  });
}

}  // namespace mc
