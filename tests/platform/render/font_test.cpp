/*
 * Checks that the font loader accepts sound fonts and refuses damaged ones without leaving text
 * unusable. The damaged cases are cut or patched in memory from the shipped font, apart from one
 * stored sample, then written one after another to the fixture's single temporary file and loaded
 * into a fresh Font. A refusal must name the file, leave the font unloaded and still give text a
 * size.
 */
#include "platform/render/font.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mc {
namespace {

namespace fs = std::filesystem;

const std::string kShippedFont = std::string(MECHCITY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf";

// Stream buffer iterators copy the bytes as they are, whitespace included. A file that cannot be
// opened gives an empty vector, so callers check the size first.
std::vector<char> shippedFont() {
  std::ifstream in(kShippedFont, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

class FontFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    file = (fs::temp_directory_path() / ("mechcity-font-" + std::to_string(::getpid()) + ".ttf"))
               .string();
  }
  void TearDown() override { fs::remove(file); }
  void write(const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Big-endian fields of the shipped font, by table tag.
  static uint32_t be32(const std::vector<char>& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint8_t(b[at + 3]);
  }
  // Returns the offset of the table's 16-byte directory record, not of the table. In a record the
  // tag is at 0, the table's offset at 8 and its length at 12. Records begin at byte 12, so 0 can
  // only mean that the tag was not found.
  static size_t tableRecord(const std::vector<char>& b, const char* tag) {
    const size_t tables = uint8_t(b[4]) << 8 | uint8_t(b[5]);
    for (size_t i = 0; i < tables; ++i)
      if (std::memcmp(&b[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
    return 0;
  }

  std::string file;
};

TEST_F(FontFiles, TheShippedFontLoadsAndLaysOutText) {
  Font font;
  std::string error;
  ASSERT_TRUE(font.load(kShippedFont, error)) << error;
  EXPECT_TRUE(font.loaded());
  const Font::Layout layout = font.layout("Hi there", 24, 0);
  // Eight characters give seven quads, because the space draws nothing.
  EXPECT_EQ(layout.quads.size(), 7u);
  EXPECT_GT(layout.width, 40);
}

TEST_F(FontFiles, SmallFontsWithCompositeGlyphsAndEitherCharacterMapLoad) {
  // The fuzz seeds: made by fuzz/seeds/font/make_seeds.py.
  for (const char* name : {"short_loca_cmap4.ttf", "long_loca_cmap12.ttf"}) {
    Font font;
    std::string error;
    ASSERT_TRUE(font.load(std::string(MECHCITY_ASSETS_DIR) + "/../fuzz/seeds/font/" + name, error))
        << error;
    // A square, a ring, and a composite of a curve and the ring; Z has no glyph of its own.
    EXPECT_EQ(font.layout("ABCZ", 48, 0).quads.size(), 4u) << name;
  }
}

TEST_F(FontFiles, ABrokenFontIsRefusedAndTextStillTakesRoom) {
  const std::vector<char> good = shippedFont();
  ASSERT_GT(good.size(), 100000u);
  std::vector<std::pair<std::string, std::vector<char>>> cases;
  // The lengths 0, 3 and 11 stop inside the 12-byte header, and 60 = 12 + 3 * 16 stops right after
  // the third directory record.
  for (size_t n : {size_t{0}, size_t{3}, size_t{11}, size_t{60}, size_t{2000}, good.size() / 2})
    cases.emplace_back("first " + std::to_string(n) + " bytes",
                       std::vector<char>(good.begin(), good.begin() + long(n)));
  // Overwrites one big-endian 32-bit field of a table's directory record in a copy of the good
  // font, so each case differs from it in one field.
  auto patched = [&](const char* what, const char* tag, size_t field, uint32_t value) {
    std::vector<char> b = good;
    const size_t at = tableRecord(b, tag) + field;
    for (int i = 0; i < 4; ++i) b[at + i] = char(value >> (24 - 8 * i));
    cases.emplace_back(what, b);
  };
  patched("cmap past the end", "cmap", 8, uint32_t(good.size()) - 2);
  patched("glyf longer than the file", "glyf", 12, 0x7fffffff);
  // An offset this close to the 32-bit limit wraps if a length is added in 32 bits: 0xfffffff0 +
  // 0x20 gives 0x10, which would look like a place inside the file.
  patched("loca at a huge offset", "loca", 8, 0xfffffff0u);
  {
    // Every glyph's outline starts past the end of the glyph table.
    std::vector<char> b = good;
    const size_t loca = be32(b, tableRecord(b, "loca") + 8);
    for (size_t i = 2; i < 400; ++i) b[loca + i] = char(0xff);
    cases.emplace_back("loca entries past glyf", b);
  }
  {
    // Found by fuzzing: a missing-glyph shape whose box is inside out crashed the atlas packer.
    std::ifstream in(std::string(MECHCITY_TEST_DATA) + "/fonts/inside_out_box.ttf",
                     std::ios::binary);
    cases.emplace_back("an inside-out box",
                       std::vector<char>(std::istreambuf_iterator<char>(in), {}));
    // Without this check a missing sample would become an empty file, which is refused as well,
    // and the case would pass without testing its box.
    ASSERT_FALSE(cases.back().second.empty());
  }
  for (const auto& [what, bytes] : cases) {
    write(bytes);
    Font font;
    std::string error;
    EXPECT_FALSE(font.load(file, error)) << what;
    EXPECT_NE(error.find(file), std::string::npos) << what << ": " << error;
    EXPECT_FALSE(font.loaded()) << what;
    // Drawn as blocks: the text still has its width and height.
    const Font::Layout layout = font.layout("Hello", 20, 0);
    EXPECT_GT(layout.width, 0) << what;
    EXPECT_GT(layout.height, 0) << what;
  }
}

TEST_F(FontFiles, AFolderOrAMissingFileIsRefused) {
  Font font;
  std::string error;
  EXPECT_FALSE(font.load(fs::temp_directory_path().string(), error));
  EXPECT_FALSE(font.load(file + ".missing", error));
  EXPECT_NE(error.find(".missing"), std::string::npos);
}

}  // namespace
}  // namespace mc
