#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mc {

// The font baker reads a TrueType file wherever its tables point, without looking at the file's
// size. So a font is handed over only as rebuilt here: every table the baker reads is checked to
// lie inside the file, every outline it may draw (the glyphs of `first` to `first + count - 1`
// and the missing-glyph shape) is walked within its bounds, and the character map is replaced
// by one made from those checks. Only TrueType outlines are taken (no CFF); of a collection, the
// first font. False with `problem` ("no 'glyf' table", ...) when the file cannot be used.
bool rebuildFont(const std::vector<unsigned char>& file, unsigned first, unsigned count,
                 std::vector<unsigned char>& font, std::string& problem);

}  // namespace mc
