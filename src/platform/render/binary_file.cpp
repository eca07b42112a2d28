/*
 * Checks a path's kind and size before opening it, so a refused file is never read, then copies
 * its bytes in one pass.
 */
#include "platform/render/binary_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace mc {

bool readBinaryFile(const std::string& path, std::uintmax_t maxBytes, std::vector<uint8_t>& bytes,
                    std::string& why) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  const bool regular = std::filesystem::is_regular_file(status);
  // Only a regular file is asked for its size; the 0 for others is harmless because the next test
  // refuses them by kind.
  const std::uintmax_t size = regular ? std::filesystem::file_size(path, ec) : 0;
  if (!regular || ec || size > maxBytes) {
    why = !std::filesystem::exists(status) ? std::string("no such file")
          : !regular                       ? std::string("not a regular file")
                     : "larger than " + std::to_string(maxBytes >> 20) + " MB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  // Replaces whatever the caller's vector held before.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace mc
