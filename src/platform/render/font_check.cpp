/*
 * Turns the bytes of a font file into a new TrueType font of seven tables, or into a short reason
 * why that fails. One Checker serves one call: it finds the tables, checks their sizes against
 * each other, picks a character map, then walks the outlines of glyph 0 and of the glyphs the
 * requested codes map to. The steps share the table list, the glyph count and a per-glyph state,
 * and rely on ranges proven by the steps before, so their order matters. The first failure ends
 * the run, and output is written after the last check has passed.
 */
#include "platform/render/font_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>

namespace mc {

namespace {

// Composite glyphs name other glyphs; the baker follows them without a limit, so a cycle would
// never end. Real fonts nest a few levels at most.
constexpr int kMaxCompositeDepth = 8;

// Offsets count from the start of the file, in a collection too. `found` tells a listed but empty
// table from an absent one.
struct Table {
  uint64_t offset = 0, length = 0;
  bool found = false;
};

// Big-endian reads inside [0, size): every caller checks its range first.
class Bytes {
 public:
  explicit Bytes(const std::vector<unsigned char>& b) : b_(b) {}
  // Compares `n` with what is left after `at` instead of adding the two, so huge values from the
  // file cannot wrap around and pass.
  bool has(uint64_t at, uint64_t n) const { return at <= b_.size() && n <= b_.size() - at; }
  uint32_t u16(uint64_t at) const { return uint32_t(b_[at]) << 8 | b_[at + 1]; }
  // The 16-bit cast brings back the sign: bytes FF FE read as 65534 and come out as -2.
  int32_t s16(uint64_t at) const { return int16_t(u16(at)); }
  uint32_t u32(uint64_t at) const { return u16(at) << 16 | u16(at + 2); }
  uint8_t u8(uint64_t at) const { return b_[at]; }

 private:
  const std::vector<unsigned char>& b_;
};

// Holds the file by reference, so the bytes must outlive it, and gathers findings in members that
// run() does not reset: use a fresh one per file.
class Checker {
 public:
  explicit Checker(const std::vector<unsigned char>& file) : file_(file), in_(file) {}

  bool run(unsigned first, unsigned count, std::vector<unsigned char>& font, std::string& problem);

 private:
  // Returns false so that a check can fail in one statement. A later call replaces the reason,
  // which checkGlyph() uses to put the glyph's number in front.
  bool fail(std::string what) {
    problem_ = std::move(what);
    return false;
  }
  bool tables();
  bool metrics();
  bool glyphRange(uint32_t glyph, uint64_t& begin, uint64_t& end);
  // The extent of a glyph's points, in font units.
  struct Box {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    void add(double x, double y);
  };
  bool checkGlyph(uint32_t glyph, int depth);
  bool simpleGlyph(uint64_t at, uint64_t end, int contours, Box& box);
  bool compositeGlyph(uint64_t at, uint64_t end, int depth, Box& box);
  bool characterMap(uint64_t& sub, uint32_t& format);
  uint32_t lookUp(uint64_t sub, uint32_t format, uint32_t code);
  void assemble(const std::map<uint32_t, uint32_t>& codes, std::vector<unsigned char>& font) const;

  const std::vector<unsigned char>& file_;
  Bytes in_;
  std::string problem_;
  uint64_t start_ = 0;
  std::map<std::string, Table> tables_;
  uint32_t numGlyphs_ = 0, locaFormat_ = 0;
  std::vector<uint8_t> state_;  // per glyph: 0 not yet, 1 being checked, 2 good
  std::vector<Box> extent_;
};

// On success the seven needed tables are present and inside the file, which the later steps take
// for granted.
bool Checker::tables() {
  if (!in_.has(0, 12)) return fail("shorter than a font header");
  if (in_.u32(0) == 0x74746366) {  // "ttcf": a collection, of which the first font
    if (!in_.has(0, 16) || in_.u32(8) == 0) return fail("a font collection without fonts");
    start_ = in_.u32(12);
    if (!in_.has(start_, 12)) return fail("a font collection whose first font is past the end");
  }
  const uint32_t version = in_.u32(start_);
  if (version == 0x4F54544F) return fail("CFF outlines, which are not supported");
  if (version != 0x00010000 && version != 0x74727565) return fail("not a TrueType font");
  const uint32_t count = in_.u16(start_ + 4);
  if (!in_.has(start_ + 12, uint64_t{count} * 16)) return fail("the table list runs past the end");
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t record = start_ + 12 + uint64_t{i} * 16;
    const std::string tag(reinterpret_cast<const char*>(&file_[record]), 4);
    Table t{in_.u32(record + 8), in_.u32(record + 12), true};
    if (!in_.has(t.offset, t.length)) return fail("table '" + tag + "' runs past the end");
    // The first table of a name wins; a repeated one still has its range checked.
    if (!tables_.count(tag)) tables_[tag] = t;
  }
  for (const char* tag : {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp"})
    if (!tables_[tag].found) return fail(std::string("no '") + tag + "' table");
  return true;
}

// Sets the glyph count and index format and sizes the per-glyph vectors, so it has to run after
// tables() and before checkGlyph().
bool Checker::metrics() {
  const Table& head = tables_["head"];
  const Table& maxp = tables_["maxp"];
  const Table& hhea = tables_["hhea"];
  if (head.length < 54) return fail("table 'head' is too short");
  if (maxp.length < 6) return fail("table 'maxp' is too short");
  if (hhea.length < 36) return fail("table 'hhea' is too short");
  locaFormat_ = in_.u16(head.offset + 50);
  if (locaFormat_ > 1) return fail("an unknown glyph index format");
  numGlyphs_ = in_.u16(maxp.offset + 4);
  if (numGlyphs_ == 0) return fail("no glyphs");
  if (in_.s16(hhea.offset + 4) - in_.s16(hhea.offset + 6) <= 0)
    return fail("no height (ascent at or below descent)");
  const uint32_t longMetrics = in_.u16(hhea.offset + 34);
  if (longMetrics == 0) return fail("no horizontal metrics");
  // Glyphs beyond the long entries store 2 bytes instead of 4: 100 glyphs with 80 long entries
  // need 80 * 4 + 20 * 2 = 360 bytes.
  const uint64_t shortMetrics = longMetrics < numGlyphs_ ? numGlyphs_ - longMetrics : 0;
  if (tables_["hmtx"].length < uint64_t{longMetrics} * 4 + shortMetrics * 2)
    return fail("table 'hmtx' is too short for the glyphs");
  // One entry more than there are glyphs, because a glyph ends where the next begins: 100 glyphs
  // need 101 entries, so 202 bytes in the short format and 404 in the long one.
  if (tables_["loca"].length < (uint64_t{numGlyphs_} + 1) * (locaFormat_ ? 4 : 2))
    return fail("table 'loca' is too short for the glyphs");
  state_.assign(numGlyphs_, 0);
  extent_.assign(numGlyphs_, Box{});
  return true;
}

// Gives the glyph's bytes as positions in the file. The caller must have compared `glyph` with the
// glyph count, as the index is read here without a further check.
bool Checker::glyphRange(uint32_t glyph, uint64_t& begin, uint64_t& end) {
  const Table& loca = tables_["loca"];
  if (locaFormat_ == 0) {
    // The short format stores offsets halved: an entry of 150 means byte 300.
    begin = uint64_t{in_.u16(loca.offset + glyph * 2ull)} * 2;
    end = uint64_t{in_.u16(loca.offset + glyph * 2ull + 2)} * 2;
  } else {
    begin = in_.u32(loca.offset + glyph * 4ull);
    end = in_.u32(loca.offset + glyph * 4ull + 4);
  }
  if (begin > end || end > tables_["glyf"].length)
    return fail("glyph " + std::to_string(glyph) + " lies outside table 'glyf'");
  begin += tables_["glyf"].offset;
  end += tables_["glyf"].offset;
  return true;
}

// Walks one outline, going through compositeGlyph() for its components, and remembers success so
// that a shared component is walked once. `extent_` then holds the extent of its points, which a
// composite using the glyph reads.
bool Checker::checkGlyph(uint32_t glyph, int depth) {
  if (glyph >= numGlyphs_) return fail("a composite glyph names glyph " + std::to_string(glyph));
  if (state_[glyph] == 2) return true;
  if (state_[glyph] == 1 || depth > kMaxCompositeDepth)
    return fail("glyph " + std::to_string(glyph) + " is made of itself or nested too deeply");
  // Marked before descending, so a chain of components that leads back here finds the 1 and stops.
  // A failure leaves the mark in place, but the whole run ends there too.
  state_[glyph] = 1;
  uint64_t begin = 0, end = 0;
  if (!glyphRange(glyph, begin, end)) return false;
  // The reference stays valid through the recursion because metrics() gave `extent_` its final
  // size.
  Box& box = extent_[glyph];
  if (begin != end) {  // an empty range is a glyph without an outline
    if (end - begin < 10) return fail("glyph " + std::to_string(glyph) + " is cut short");
    const int contours = in_.s16(begin);
    const Box header{in_.s16(begin + 2), in_.s16(begin + 4), in_.s16(begin + 6), in_.s16(begin + 8),
                     true};
    // The baker sizes the glyph's bitmap by that box, whatever the outline holds.
    if (header.x0 > header.x1 || header.y0 > header.y1)
      return fail("glyph " + std::to_string(glyph) + " has a box inside out");
    // A negative contour count marks a composite. Both walkers start after the 10 header bytes.
    const bool ok = contours >= 0 ? simpleGlyph(begin + 10, end, contours, box)
                                  : compositeGlyph(begin + 10, end, depth, box);
    // The walkers leave out the subject: "is cut short" becomes "glyph 5 is cut short" here. A
    // reason that already starts with "glyph " comes from a component and is passed on unchanged.
    if (!ok)
      return problem_.rfind("glyph ", 0) == 0
                 ? false
                 : fail("glyph " + std::to_string(glyph) + " " + problem_);
    // ... and draws every point into it.
    if (box.any &&
        (box.x0 < header.x0 || box.y0 < header.y0 || box.x1 > header.x1 || box.y1 > header.y1))
      return fail("glyph " + std::to_string(glyph) + " has points outside its box");
  }
  state_[glyph] = 2;
  return true;
}

// Rounds outward, so a scaled point at 10.2 widens the box to 10 and 11. Callers pass values
// within 16 bits, which keeps the casts in range.
void Checker::Box::add(double x, double y) {
  const auto lo = [](double v) { return static_cast<int32_t>(std::floor(v)); };
  const auto hi = [](double v) { return static_cast<int32_t>(std::ceil(v)); };
  x0 = any ? std::min(x0, lo(x)) : lo(x), x1 = any ? std::max(x1, hi(x)) : hi(x);
  y0 = any ? std::min(y0, lo(y)) : lo(y), y1 = any ? std::max(y1, hi(y)) : hi(y);
  any = true;
}

// Contour ends, instructions, flags with their repeats, then the x and y coordinates.
// Its branches are one bounds check per field of the glyph layout, read in file order.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
bool Checker::simpleGlyph(uint64_t at, uint64_t end, int contours, Box& box) {
  if (contours == 0) return true;
  if (at + uint64_t(contours) * 2 + 2 > end) return fail("is cut short");
  // Starting from -1 and rising strictly, the ends give each contour at least one point; ends 3
  // and 7 mean 8 points.
  int64_t last = -1;
  for (int c = 0; c < contours; ++c) {
    const int64_t e = in_.u16(at + 2ull * c);
    if (e <= last) return fail("has contour ends out of order");
    last = e;
  }
  const size_t points = size_t(last) + 1;
  uint64_t p = at + uint64_t(contours) * 2;
  // Skips the instructions by their stored length. That may land past `end`, which the first flag
  // read catches, since there is at least one point.
  p += 2 + in_.u16(p);
  std::vector<uint8_t> flags;
  flags.reserve(points);
  while (flags.size() < points) {
    if (p >= end) return fail("is cut short");
    const uint8_t f = in_.u8(p++);
    size_t repeat = 1;
    // Bit 3 announces a count of extra copies: a flag with count 4 covers 5 points.
    if (f & 8) {
      if (p >= end) return fail("is cut short");
      repeat += in_.u8(p++);
    }
    // A repeat that runs over the last point is cut, so there is exactly one flag per point.
    flags.insert(flags.end(), std::min(repeat, points - flags.size()), f);
  }
  // Coordinates are deltas: a byte with a sign flag, or a signed word, or the same again.
  std::vector<int32_t> xs(points), ys(points);
  for (int axis = 0; axis < 2; ++axis) {
    const uint8_t shortBit = axis ? 4 : 2, sameBit = axis ? 32 : 16;
    std::vector<int32_t>& out = axis ? ys : xs;
    int32_t v = 0;
    for (size_t i = 0; i < points; ++i) {
      // `sameBit` has two roles. With a short delta it is the sign: byte 10 gives +10 when set,
      // -10 when clear. Without one it means that no bytes are stored and `v` stays as it is.
      if (flags[i] & shortBit) {
        if (p + 1 > end) return fail("is cut short");
        const int32_t d = in_.u8(p++);
        v += (flags[i] & sameBit) ? d : -d;
      } else if (!(flags[i] & sameBit)) {
        if (p + 2 > end) return fail("is cut short");
        v += in_.s16(p);
        p += 2;
      }
      // The baker keeps points in 16 bits.
      if (v < INT16_MIN || v > INT16_MAX) return fail("has a point beyond 16 bits");
      out[i] = v;
    }
  }
  for (size_t i = 0; i < points; ++i) box.add(xs[i], ys[i]);
  return true;
}

// Components: flags, glyph, two offsets, an optional scale or matrix; more while bit 5 is set.
// Its branches are one bounds check per field of the glyph layout, read in file order.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
bool Checker::compositeGlyph(uint64_t at, uint64_t end, int depth, Box& box) {
  for (bool more = true; more;) {
    if (at + 4 > end) return fail("is cut short");
    const uint32_t flags = in_.u16(at);
    const uint32_t component = in_.u16(at + 2);
    at += 4;
    // Placing a component by matching points is not something the baker does.
    if (!(flags & 2)) return fail("places a component by its points, which is not supported");
    if (at + ((flags & 1) ? 4 : 2) > end) return fail("is cut short");
    double m[6] = {1, 0, 0, 1, 0, 0};
    if (flags & 1) {
      m[4] = in_.s16(at), m[5] = in_.s16(at + 2), at += 4;
    } else {
      m[4] = int8_t(in_.u8(at)), m[5] = int8_t(in_.u8(at + 1)), at += 2;
    }
    // Fixed point with 14 fraction bits: 8192 reads as 0.5.
    const auto f2dot14 = [&](uint64_t a) { return in_.s16(a) / 16384.0; };
    // The bits are tested in the same order here and below, so if several are set, the bytes
    // checked are still the bytes read.
    const uint64_t scaleBytes = (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
    if (at + scaleBytes > end) return fail("is cut short");
    if (flags & 8) {
      m[0] = m[3] = f2dot14(at);
    } else if (flags & 0x40) {
      m[0] = f2dot14(at), m[3] = f2dot14(at + 2);
    } else if (flags & 0x80) {
      m[0] = f2dot14(at), m[1] = f2dot14(at + 2), m[2] = f2dot14(at + 4), m[3] = f2dot14(at + 6);
    }
    at += scaleBytes;
    more = flags & 0x20;
    // Errors of the component speak for themselves.
    if (!checkGlyph(component, depth + 1)) return false;
    const Box& part = extent_[component];
    if (!part.any) continue;
    // Where the baker puts the component's points (its own sums, scaled offsets included).
    const double sx = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    const double sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
    // Four corners are enough: a matrix and an offset turn the box into a parallelogram, whose
    // extremes lie at its corners.
    for (const double x : {double(part.x0), double(part.x1)})
      for (const double y : {double(part.y0), double(part.y1)}) {
        const double px = sx * (m[0] * x + m[2] * y + m[4]);
        const double py = sy * (m[1] * x + m[3] * y + m[5]);
        if (std::fabs(px) > INT16_MAX || std::fabs(py) > INT16_MAX)
          return fail("has a point beyond 16 bits");
        box.add(px, py);
      }
  }
  return true;
}

// The subtable the baker would take: the last Unicode or Windows-Unicode one listed.
bool Checker::characterMap(uint64_t& sub, uint32_t& format) {
  const Table& cmap = tables_["cmap"];
  if (cmap.length < 4) return fail("table 'cmap' is too short");
  const uint32_t count = in_.u16(cmap.offset + 2);
  if (cmap.length < 4 + uint64_t{count} * 8) return fail("table 'cmap' is too short");
  bool found = false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t record = cmap.offset + 4 + uint64_t{i} * 8;
    const uint32_t platform = in_.u16(record), encoding = in_.u16(record + 2);
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
      // Counts from the start of 'cmap' during the checks; the last step makes it a file position,
      // which lookUp() expects.
      sub = in_.u32(record + 4);
      found = true;
    }
  }
  if (!found) return fail("no Unicode character map");
  if (sub + 2 > cmap.length) return fail("the character map lies outside table 'cmap'");
  format = in_.u16(cmap.offset + sub);
  // Smallest size by format number, 0 for the formats not taken. Format 0 is complete at 262
  // bytes: 6 of header and one per code for 256 codes.
  static constexpr std::array<uint64_t, 14> kHeader = {262, 0, 0, 0, 16, 0,  10,
                                                       0,   0, 0, 0, 0,  16, 16};
  if (format >= kHeader.size() || kHeader[format] == 0)
    return fail("a character map of format " + std::to_string(format) + ", which is not supported");
  if (sub + kHeader[format] > cmap.length) return fail("the character map is cut short");
  // The counts can be read now that the fixed part is known to fit. Format 4 with 10 segments
  // needs 16 + 10 * 8 = 96 bytes, format 6 with 95 entries 200, format 12 with 2 groups 40.
  uint64_t need = kHeader[format];
  if (format == 4) need = 16 + uint64_t{in_.u16(cmap.offset + sub + 6) / 2} * 8;
  if (format == 6) need = 10 + uint64_t{in_.u16(cmap.offset + sub + 8)} * 2;
  if (format >= 12) need = 16 + uint64_t{in_.u32(cmap.offset + sub + 12)} * 12;
  if (sub + need > cmap.length) return fail("the character map is cut short");
  sub += cmap.offset;
  return true;
}

// Gives 0 for a code that is not mapped. The result comes straight from the file and may exceed
// the glyph count, so run() compares it before use. `sub` and `format` must come from a successful
// characterMap().
uint32_t Checker::lookUp(uint64_t sub, uint32_t format, uint32_t code) {
  const uint64_t limit = tables_["cmap"].offset + tables_["cmap"].length;
  if (format == 0) return code < 256 ? in_.u8(sub + 6 + code) : 0;
  if (format == 6) {
    const uint32_t firstCode = in_.u16(sub + 6), n = in_.u16(sub + 8);
    return code >= firstCode && code - firstCode < n ? in_.u16(sub + 10 + 2ull * (code - firstCode))
                                                     : 0;
  }
  if (format == 4) {
    // Four arrays of segX2 bytes each: last codes at 14, then after 2 spare bytes the first codes,
    // deltas and range offsets. Clearing the low bit matches the halving in characterMap().
    const uint64_t segX2 = in_.u16(sub + 6) & ~1u;
    for (uint64_t i = 0; i < segX2; i += 2) {
      if (code > in_.u16(sub + 14 + i)) continue;
      const uint32_t startCode = in_.u16(sub + 16 + segX2 + i);
      // Segments are sorted by last code, so the first one ending at or after `code` is the sole
      // candidate.
      if (code < startCode) return 0;
      const uint32_t delta = in_.u16(sub + 16 + 2 * segX2 + i);
      const uint64_t rangeAt = sub + 16 + 3 * segX2 + i;
      const uint32_t range = in_.u16(rangeAt);
      // The sum wraps at 16 bits: code 65 with delta 65508 gives 65573 - 65536 = 37.
      if (range == 0) return (code + delta) & 0xFFFF;
      // The range offset counts from its own place in the file and may point far beyond the
      // arrays, which characterMap() did not cover; hence the check against `limit`.
      const uint64_t at = rangeAt + range + 2ull * (code - startCode);
      if (at + 2 > limit) return 0;
      const uint32_t g = in_.u16(at);
      return g == 0 ? 0 : (g + delta) & 0xFFFF;
    }
    return 0;
  }
  // Formats 12 and 13: groups sorted by their first code.
  uint64_t low = 0, high = in_.u32(sub + 12);
  // Halves the range from `low` up to but not including `high`; it shrinks every turn, so unsorted
  // groups end the loop too. In a group of codes 65 to 90 with glyph 36, code 67 gives 38 in
  // format 12, where glyphs count up with the codes, and 36 in format 13, where they share one.
  while (low < high) {
    const uint64_t mid = low + (high - low) / 2, group = sub + 16 + mid * 12;
    if (code < in_.u32(group))
      high = mid;
    else if (code > in_.u32(group + 4))
      low = mid + 1;
    else
      return format == 12 ? in_.u32(group + 8) + (code - in_.u32(group)) : in_.u32(group + 8);
  }
  return 0;
}

void put16(std::vector<unsigned char>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void put32(std::vector<unsigned char>& out, uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}

// The checked tables as they were, and a character map of one group per mapped code.
void Checker::assemble(const std::map<uint32_t, uint32_t>& codes,
                       std::vector<unsigned char>& font) const {
  std::vector<unsigned char> cmap;
  put16(cmap, 0), put16(cmap, 1);                    // version, one subtable
  put16(cmap, 3), put16(cmap, 10), put32(cmap, 12);  // Windows, full Unicode, at 12
  put16(cmap, 12), put16(cmap, 0), put32(cmap, uint32_t(16 + 12 * codes.size())), put32(cmap, 0);
  put32(cmap, uint32_t(codes.size()));
  // The map yields codes in ascending order, as a search by group needs. With 95 codes the
  // subtable takes 16 + 12 * 95 = 1156 bytes.
  for (const auto& [code, glyph] : codes) put32(cmap, code), put32(cmap, code), put32(cmap, glyph);

  const char* tags[] = {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp"};
  const uint32_t count = std::size(tags);
  font.clear();
  // The last three numbers are search hints that depend on the 7 tables: the largest power of two
  // within 7 is 4, giving 4 * 16 = 64, its exponent 2, and 7 * 16 - 64 = 48. They must change
  // along with `tags`.
  put32(font, 0x00010000), put16(font, count), put16(font, 64), put16(font, 2), put16(font, 48);
  std::vector<unsigned char> body;
  const size_t headerSize = 12 + 16 * count;
  for (const char* tag : tags) {
    const unsigned char* data = cmap.data();
    size_t length = cmap.size();
    if (std::strcmp(tag, "cmap") != 0) {
      const Table& t = tables_.at(tag);
      data = file_.data() + t.offset;
      length = t.length;
    }
    font.insert(font.end(), tag, tag + 4);
    put32(font, 0);
    // Offsets count from the start of the font, but `body` begins after the 12 + 16 * 7 = 124
    // header bytes, so the first table lies at 124.
    put32(font, uint32_t(headerSize + body.size()));
    put32(font, uint32_t(length));
    body.insert(body.end(), data, data + length);
    // Zero padding starts the next table on a multiple of 4: 1293 bytes grow to 1296. The record
    // above keeps the unpadded length.
    body.resize((body.size() + 3) & ~size_t{3});
  }
  font.insert(font.end(), body.begin(), body.end());
}

bool Checker::run(unsigned first, unsigned count, std::vector<unsigned char>& font,
                  std::string& problem) {
  uint64_t sub = 0;
  uint32_t format = 0;
  // Glyph 0 is checked even if no code maps to it, because it stands in for the codes skipped
  // below.
  const bool ok = tables() && metrics() && characterMap(sub, format) && checkGlyph(0, 0);
  std::map<uint32_t, uint32_t> codes;
  bool glyphsOk = ok;
  for (unsigned code = first; glyphsOk && code < first + count; ++code) {
    const uint32_t glyph = lookUp(sub, format, code);
    if (glyph == 0 || glyph >= numGlyphs_) continue;  // drawn as the missing glyph
    glyphsOk = checkGlyph(glyph, 0);
    // Codes that share a glyph get an entry each, though its outline is walked once.
    codes[code] = glyph;
  }
  if (!glyphsOk) {
    problem = problem_;
    return false;
  }
  // A failed run returns before this and leaves `font` as it was. The file is still being read
  // while `font` is filled, so the two must be separate vectors.
  assemble(codes, font);
  return true;
}

}  // namespace

bool rebuildFont(const std::vector<unsigned char>& file, unsigned first, unsigned count,
                 std::vector<unsigned char>& font, std::string& problem) {
  return Checker(file).run(first, count, font, problem);
}

}  // namespace mc
