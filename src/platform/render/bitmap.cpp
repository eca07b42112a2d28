/*
 * Converts between colours, packed 32-bit pixels, RGBA byte rows and PNG files. Writing takes the
 * bytes of encodePng to a temporary file that a rename puts in place. Reading goes from
 * readBinaryFile to decodePng, which tests the signature, then the dimensions, and only then
 * decodes the pixels. Failures come back through `error`, led by the file's name. The pixel
 * accessors rely on the caller to keep x and y inside the image.
 */
#include "platform/render/bitmap.h"

#include "platform/render/binary_file.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace mc {

namespace {

// Clamping comes first because a value out of range would not fit a byte: 0.5 gives 127.5 and
// rounds to 128, while 1.7 ends at 255.
uint8_t channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Callback for stb's PNG writer; it appends, so output that arrives in several pieces ends up in
// order in the vector behind `context`.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Red takes the top byte and alpha the lowest, so opaque red packs to 0xFF0000FF.
uint32_t Bitmap::pack(Color c) {
  return uint32_t{channel(c.r)} << 24 | uint32_t{channel(c.g)} << 16 | uint32_t{channel(c.b)} << 8 |
         channel(c.a);
}

Bitmap Bitmap::filled(int width, int height, Color color) {
  Bitmap image;
  // A negative side becomes 0 and gives an image without pixels; cast to size_t as it was, it
  // would turn into a huge size.
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  const uint8_t px[4] = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  for (size_t i = 0; i < image.rgba.size(); i += 4)
    std::copy(px, px + 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(i));
  return image;
}

uint32_t Bitmap::pixel(int x, int y) const {
  // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void Bitmap::setPixel(int x, int y, uint32_t packed) {
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  // The shifts run 24, 16, 8, 0, the byte order that pack and pixel use.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(packed >> (24 - 8 * i));
}

std::vector<uint8_t> Bitmap::encodePng() const {
  std::vector<uint8_t> out;
  // The empty result is what writePng takes as nothing to encode.
  if (width <= 0 || height <= 0) return out;
  stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

bool Bitmap::writePng(const std::string& path, std::string& error) const {
  const std::vector<uint8_t> bytes = encodePng();
  if (bytes.empty()) {
    error = path + ": cannot encode an empty image";
    return false;
  }
  const std::string temp = path + ".part";
  {
    // The enclosing block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing pushes buffered bytes out, so a write error shows here, while `path` still holds
    // its old content. The stream is closed before the removal because some platforms refuse to
    // delete an open file.
    if (!out.flush()) {
      error = path + ": cannot be written";
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = path + ": cannot be written (" + ec.message() + ")";
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::optional<Bitmap> Bitmap::readPng(const std::string& path, std::string& error) {
  std::vector<uint8_t> file;
  std::string why;
  if (!readBinaryFile(path, kMaxFileBytes, file, why)) {
    error = path + ": not a readable image (" + why + ")";
    return std::nullopt;
  }
  return decodePng(file, path, error);
}

std::optional<Bitmap> Bitmap::decodePng(const std::vector<uint8_t>& file, const std::string& name,
                                        std::string& error) {
  // The decoder takes many formats; pictures are PNG, and their size is known before decoding.
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length is tested first because the comparison reads eight bytes.
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
    error = name + ": not a PNG image";
    return std::nullopt;
  }
  const int size = static_cast<int>(file.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the image's header, so an oversized picture is turned away before memory for its
  // pixels is allocated.
  if (!stbi_info_from_memory(file.data(), size, &w, &h, &channels)) {
    error = name + ": not a readable image (" + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  if (w > kMaxSide || h > kMaxSide) {
    error = name + ": " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels; expected at most " + std::to_string(kMaxSide) + " on a side";
    return std::nullopt;
  }
  // The last argument asks for four channels whatever the file stores, which the copy below counts
  // on; `channels` still receives the file's own number.
  uint8_t* data = stbi_load_from_memory(file.data(), size, &w, &h, &channels, 4);
  if (!data) {
    error = name + ": not a readable image (" + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  Bitmap image;
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace mc
