// A font file from any bytes: refused with a reason, or baked; laying text out must hold either
// way.
#include "platform/render/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> file(data, data + size);
  mc::Font font;
  std::string error;
  if (!font.bake(file, "font.ttf", error) && error.empty()) __builtin_trap();  // always says why
  if (font.loaded() != error.empty()) __builtin_trap();
  const mc::Font::Layout layout = font.layout("Hi \xC3\xA9 \xE2\x82\xAC\n~", 30, 60);
  if (layout.lineWidths.size() < 2) __builtin_trap();
  return 0;
}
