/*
 * Saves a navigation mesh tile to a binary file and reads it back behind a header of magic,
 * version, input key and tile checksum. The key hashes the build input, so a caller can compare it
 * with the key of its present input before using the tile. Fields are stored in the machine's own
 * byte order, and write and read must keep the same order of fields.
 */
#include "platform/navigation/nav_mesh_asset.h"

#include <cctype>
#include <cstring>
#include <fstream>

#include "platform/render/binary_file.h"

namespace mc {

namespace {

constexpr char kMagic[8] = {'M', 'C', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kVersion = 1;
// The city's mesh is a few megabytes at most.
constexpr std::uintmax_t kMaxBytes = 64u << 20;
// Magic, version, key and the tile's checksum.
constexpr size_t kHeader = sizeof(kMagic) + sizeof(uint32_t) + 2 * sizeof(uint64_t);

// 64-bit FNV-1a: a byte is xored in before the multiplication, so the result depends on the order
// of the input.
struct Fnv {
  uint64_t h = 14695981039346656037ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the bit pattern, not the value, so 0.0 and -0.0 give different keys.
  void number(float v) { bytes(&v, sizeof(v)); }
  void vector(Vector3 v) {
    number(v.x);
    number(v.y);
    number(v.z);
  }
};

template <class T>
void put(std::vector<uint8_t>& out, const T& v) {
  const auto* b = reinterpret_cast<const uint8_t*>(&v);
  out.insert(out.end(), b, b + sizeof(T));
}

// Copies byte by byte because `at` need not be aligned for T; the caller makes sure that at +
// sizeof(T) lies within `in`.
template <class T>
T take(const std::vector<uint8_t>& in, size_t at) {
  T v;
  std::memcpy(&v, in.data() + at, sizeof(T));
  return v;
}

uint64_t checksum(const std::vector<uint8_t>& tile) {
  Fnv f;
  f.bytes(tile.data(), tile.size());
  return f.h;
}

// Accepts "city/north" but refuses "/city" and "a..b", since two dots in a row are refused
// wherever they stand.
bool plainName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' &&
        c != '/')
      return false;
  return true;
}

}  // namespace

// The order of the boxes counts: the same boxes in another order give another key.
uint64_t NavMeshAsset::keyOf(const NavBuildSettings& s, const std::vector<NavBox>& boxes) {
  Fnv f;
  for (const float v :
       {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight})
    f.number(v);
  for (const NavBox& b : boxes) {
    f.vector(b.center);
    f.vector(b.halfExtents);
    f.number(b.rotation.x);
    f.number(b.rotation.y);
    f.number(b.rotation.z);
    f.number(b.rotation.w);
    f.bytes(&b.layer, sizeof(b.layer));
  }
  return f.h;
}

bool NavMeshAsset::pathOf(const std::string& assetsDir, const std::string& name, std::string& path,
                          std::string& why) {
  if (!plainName(name)) {
    why = "expected a relative name of letters, digits, '_', '-', '.' and '/'";
    return false;
  }
  path = assetsDir + "/" + name + ".navmesh";
  return true;
}

bool NavMeshAsset::read(const std::string& path, std::string& why) {
  std::vector<uint8_t> bytes;
  if (!readBinaryFile(path, kMaxBytes, bytes, why)) return false;
  // The size test comes first so that the reads after it stay inside the buffer; a file of just
  // the 28 header bytes has no tile and is refused too.
  if (bytes.size() <= kHeader || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0 ||
      take<uint32_t>(bytes, sizeof(kMagic)) != kVersion) {
    why = "not a navigation mesh of this version";
    return false;
  }
  // Set before the checksum is tested, so key means something only after read returns true.
  key = take<uint64_t>(bytes, sizeof(kMagic) + sizeof(uint32_t));
  const auto sum = take<uint64_t>(bytes, sizeof(kMagic) + sizeof(uint32_t) + sizeof(uint64_t));
  tile.assign(bytes.begin() + kHeader, bytes.end());
  if (checksum(tile) != sum) {
    why = "damaged (checksum)";
    tile.clear();
    return false;
  }
  return true;
}

bool NavMeshAsset::write(const std::string& path, std::string& why) const {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof(kMagic));
  put(out, kVersion);
  put(out, key);
  put(out, checksum(tile));
  out.insert(out.end(), tile.begin(), tile.end());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // Covers a failed open as well, since the stream is then already in its fail state.
  if (!file) {
    why = "could not be written";
    return false;
  }
  return true;
}

}  // namespace mc
