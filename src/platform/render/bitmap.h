#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace mc {

// 8-bit RGBA pixels, rows from the top (the order PNG files use).
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  static Bitmap filled(int width, int height, Color color);
  // Channels clamped to [0, 1] and rounded to 8 bits.
  static uint32_t pack(Color color);
  uint32_t pixel(int x, int y) const;
  void setPixel(int x, int y, uint32_t packed);

  std::vector<uint8_t> encodePng() const;
  // Writes a new file beside `path` and renames it over, so a failed write keeps the old file.
  bool writePng(const std::string& path, std::string& error) const;
  // A PNG of at most kMaxSide pixels a side, from a regular file of at most kMaxFileBytes;
  // otherwise nothing, with `error` naming the file and why.
  static std::optional<Bitmap> readPng(const std::string& path, std::string& error);
  // The same from the bytes of a file; `name` stands for the file in `error`.
  static std::optional<Bitmap> decodePng(const std::vector<uint8_t>& file, const std::string& name,
                                         std::string& error);

  static constexpr int kMaxSide = 8192;
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
};

}  // namespace mc
