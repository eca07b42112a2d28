/*
 * Checks which files Bitmap::readPng accepts. Each case writes bytes to a temporary file, reads it
 * back and looks at the outcome: refused input must return nothing and name both the reason and
 * the path, while a genuine two-pixel picture must come back unchanged.
 */
#include "platform/render/bitmap.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace mc {
namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going at the same time from sharing a file, and the name keeps
// the cases of one run apart.
std::string tempPath(const std::string& name) {
  return (fs::temp_directory_path() / ("mechcity-bitmap-" + std::to_string(::getpid()) + name))
      .string();
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// caller opens the path. An empty vector leaves an empty file.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(BitmapFiles, PicturesTooLargeOrNotPngAreRefusedBeforeDecoding) {
  // A real PNG of 2 x 1 pixels whose header then claims 16000 x 16000: decoding it would ask
  // for 1 GB.
  const std::vector<uint8_t> small = Bitmap::filled(2, 1, {1, 0, 0, 1}).encodePng();
  ASSERT_GT(small.size(), 24u);
  std::vector<uint8_t> huge = small;
  // A PNG keeps its width at byte 16 and its height at byte 20, both big-endian, so 16000 becomes
  // 00 00 3e 80 twice. The size check above guards these writes.
  for (int i = 0; i < 2; ++i) {
    const uint32_t side = 16000;
    for (int b = 0; b < 4; ++b) huge[16 + 4 * i + b] = uint8_t(side >> (24 - 8 * b));
  }
  // Other formats the decoder knows are not textures.
  const std::vector<uint8_t> bmp = {'B', 'M', 0x3a, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0,
                                    40,  0,   0,    0, 1, 0, 0, 0, 1, 0, 0,    0, 1, 0,
                                    24,  0,   0,    0, 0, 0, 4, 0, 0, 0, 0,    0, 0, 0,
                                    0,   0,   0,    0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0};
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"huge", huge, "at most 8192"}, {"bmp", bmp, "not a PNG"}, {"empty", {}, "not a PNG"}};
  for (const auto& c : cases) {
    const std::string path = tempPath(c.name);
    writeBytes(path, c.bytes);
    std::string error;
    EXPECT_FALSE(Bitmap::readPng(path, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
    fs::remove(path);
  }
  const std::string path = tempPath("small");
  writeBytes(path, small);
  std::string error;
  auto read = Bitmap::readPng(path, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width, 2);
  EXPECT_EQ(read->pixel(1, 0), Bitmap::pack({1, 0, 0, 1}));
  fs::remove(path);
}

}  // namespace
}  // namespace mc
