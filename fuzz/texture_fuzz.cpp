// A picture file from any bytes, as textures read them: refused with a reason, or pixels of the
// size the file gives.
#include "fuzz_support.h"
#include "platform/render/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto image = mc::Bitmap::readPng(mc::fuzz::writeInput("picture.png", data, size), error);
  if (!image && error.empty()) __builtin_trap();  // a refusal always says why
  if (image && (image->width < 1 || image->height < 1 || image->width > mc::Bitmap::kMaxSide ||
                image->height > mc::Bitmap::kMaxSide ||
                image->rgba.size() != size_t(image->width) * size_t(image->height) * 4))
    __builtin_trap();
  return 0;
}
