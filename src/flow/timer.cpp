#include "flow/timer.h"

#include <cmath>
#include <cstdio>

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

// At least two digits, the sign in front: -1 gives "-01". Works in double, so a huge but finite
// time gives a long number rather than an int overflow.
std::string twoDigits(double value) {
  char digits[400];
  std::snprintf(digits, sizeof digits, "%02.0f", std::fabs(value));
  return value < 0 ? std::string("-") + digits : digits;
}

}  // namespace

std::string Timer::label(float seconds) {
  const double minutes = std::trunc(static_cast<double>(seconds) / 60);
  const double rest = std::trunc(std::fmod(static_cast<double>(seconds), 60.0));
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
