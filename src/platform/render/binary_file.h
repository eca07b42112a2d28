#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mc {

// Reads a whole picture or font file: a regular file of at most `maxBytes` only, since a FIFO
// would block the frame that asked and a folder reads as nothing. On failure returns false with
// `why` as "no such file", "not a regular file" or "larger than N MB".
bool readBinaryFile(const std::string& path, std::uintmax_t maxBytes, std::vector<uint8_t>& bytes,
                    std::string& why);

}  // namespace mc
