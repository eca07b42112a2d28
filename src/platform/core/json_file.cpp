#include "platform/core/json_file.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace mc {

namespace {

using nlohmann::json;

// The library's own document builder, stopped at the first error or at too deep a nesting.
class BoundedSax : public nlohmann::detail::json_sax_dom_parser<json> {
  using Base = nlohmann::detail::json_sax_dom_parser<json>;

 public:
  explicit BoundedSax(json& root) : Base(root, false) {}

  bool start_object(std::size_t n) { return enter() && Base::start_object(n); }
  bool end_object() { return --depth_, Base::end_object(); }
  bool start_array(std::size_t n) { return enter() && Base::start_array(n); }
  bool end_array() { return --depth_, Base::end_array(); }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    // The library's "[json.exception.parse_error.101] " prefix says nothing to a data author.
    std::string what = e.what();
    if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos)
      what.erase(0, what.find("] ") + 2);
    problem = "expected valid JSON (" + what + ")";
    return false;
  }

  std::string problem;

 private:
  bool enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    problem =
        "expected valid JSON (at most " + std::to_string(kMaxJsonDepth) + " levels of nesting)";
    return false;
  }
  int depth_ = 0;
};

}  // namespace

bool parseJson(std::string_view text, json& out, std::string& problem) {
  json result;
  BoundedSax sax(result);
  const bool ok = json::sax_parse(text, &sax, json::input_format_t::json, true, false);
  if (!ok || !sax.problem.empty()) {
    problem = sax.problem.empty() ? "expected valid JSON" : sax.problem;
    return false;
  }
  out = std::move(result);
  return true;
}

bool isValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool jsonFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

bool checkDataFile(const std::string& file, std::size_t& size, std::string& problem) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::is_regular_file(status)) {
    problem = fs::exists(status) ? "expected a regular file" : "expected a readable JSON file";
    return false;
  }
  const std::uintmax_t bytes = fs::file_size(file, ec);
  if (ec || bytes > kMaxDataFileBytes) {
    problem = "expected a file of at most " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
    return false;
  }
  size = static_cast<std::size_t>(bytes);
  return true;
}

bool readDataFile(const std::string& file, std::string& text, std::string& problem) {
  std::size_t size = 0;
  if (!checkDataFile(file, size, problem)) return false;
  std::ifstream in(file, std::ios::binary);
  text.assign(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
    problem = "expected a readable JSON file";
    return false;
  }
  return true;
}

bool readJsonFile(const std::string& file, json& out, std::string& error) {
  std::string text, problem;
  if (readDataFile(file, text, problem) && parseJson(text, out, problem)) return true;
  error = file + ": (file): " + problem;
  return false;
}

}  // namespace mc
