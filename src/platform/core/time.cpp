#include "platform/core/time.h"

#include <charconv>
#include <cmath>

namespace mc {

double Time::seconds(float value) {
  if (!std::isfinite(value)) return value;
  // The shortest text that reads back as the same float is the decimal the caller wrote.
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double out = value;
  std::from_chars(text, written.ptr, out);
  return out;
}

}  // namespace mc
