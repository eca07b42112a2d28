#include "flow/timer.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"

namespace mc {

MC_REFLECT(Timer) {
  t.field("playtimer", &Timer::playtimer)
      .field("currenttime", &Timer::currenttime)
      .method("timefunc", &Timer::timefunc);
}

namespace {

// At least two digits, the sign in front: -1 gives "-01".
std::string twoDigits(int value) {
  std::string digits = std::to_string(std::abs(value));
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string Timer::label(float seconds) {
  const int minutes = static_cast<int>(std::trunc(seconds / 60));
  const int rest = static_cast<int>(std::trunc(std::fmod(seconds, 60.0f)));
  return "Survive For: " + twoDigits(minutes) + ":" + twoDigits(rest);
}

// While time stands still no run is scheduled, so waiting at the Play button or in a full
// pause costs no survival time (runs scheduled then would all fall due together later).
void Timer::update() {
  if (time().timeScale > 0) invoke("timefunc", 1);
}

void Timer::timefunc() {
  currenttime -= time().deltaTime;
  if (playtimer) playtimer->setText(label(currenttime));
}

void Timer::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!playtimer) ctx.error(path + ".playtimer", "expected an object with a Label component");
}

}  // namespace mc
