/*
 * Reads data files and JSON text from outside into nlohmann values, reporting malformed input as a
 * false return and a message. A file passes a check of kind and size, then is read whole, then
 * parsed by a SAX handler that adds a nesting limit to the library's document builder. For objects
 * whose members may fail one by one, a light scanner first finds each member's bounds, and each
 * piece then goes through that same parser. One UTF-8 decoder serves both the validity check and
 * the two functions that make text printable.
 */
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
  // The false turns off the base's own throwing. The base builds straight into `root`, which must
  // outlive this handler.
  explicit BoundedSax(json& root) : Base(root, false) {}

  // The depth is checked first, so a refused level never reaches the builder.
  bool start_object(std::size_t n) { return enter() && Base::start_object(n); }
  bool end_object() { return --depth_, Base::end_object(); }
  bool start_array(std::size_t n) { return enter() && Base::start_array(n); }
  bool end_array() { return --depth_, Base::end_array(); }

  // A template because the library passes different exception types here: a syntax error is a
  // parse_error, a number too large for a double an out_of_range. Hence the prefix test below
  // stops at the part they share.
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    // The library's "[json.exception.parse_error.101] " prefix says nothing to a data author.
    std::string what = e.what();
    if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos)
      what.erase(0, what.find("] ") + 2);
    // The library quotes what it last read, which may be any bytes.
    problem = "expected valid JSON (" + escapeText(what) + ")";
    return false;
  }

  std::string problem;

 private:
  // Counts the level being opened: with a limit of 256, the 256th nested bracket passes and the
  // 257th stops the parse.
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
  // The last two arguments refuse anything but whitespace after the value, and refuse comments.
  const bool ok = json::sax_parse(text, &sax, json::input_format_t::json, true, false);
  if (!ok || !sax.problem.empty()) {
    problem = sax.problem.empty() ? "expected valid JSON" : sax.problem;
    return false;
  }
  // `out` changes only on success, so a caller keeps its old value when the text is bad.
  out = std::move(result);
  return true;
}

namespace {

// The length of the valid UTF-8 sequence at `i`, or 0 when the byte there starts none.
size_t utf8Length(std::string_view text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  size_t extra = 0;
  uint32_t cp = 0;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    extra = 1, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, cp = c & 0x07;
  } else {
    return 0;
  }
  // The rest includes the lead byte, so a sequence cut off by the end of the text is refused
  // before any read past it.
  if (text.size() - i <= extra) return 0;
  for (size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  // The smallest code point that needs each number of continuation bytes. C0 AF decodes to 0x2F,
  // below 0x80, so it is overlong; ED A0 80 decodes to 0xD800, a surrogate.
  static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return extra + 1;
}

std::string hexByte(unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("\\x") + kDigits[c >> 4] + kDigits[c & 15];
}

// Finds where the members of a JSON object lie without reading them, so that a member the
// parser refuses can be left out alone. Strings, nesting and bare words are only skipped; the
// parser judges each member. No recursion: nesting is a count.
class MemberScan {
 public:
  explicit MemberScan(std::string_view text) : t_(text) {}

  struct Member {
    // The key's opening quote, just past its closing one, the value's start, just past its end.
    size_t begin, keyEnd, valueBegin, end;
  };

  bool scan(std::vector<Member>& members) {
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
    space();
    if (!take('{')) return false;
    space();
    if (take('}')) return atEnd();
    for (;;) {
      // A comma must be followed by another key, so {"a":1,} fails here and the whole text goes to
      // the parser for its message.
      Member m{i_, 0, 0, 0};
      if (!string()) return false;
      m.keyEnd = i_;
      space();
      if (!take(':')) return false;
      space();
      m.valueBegin = i_;
      if (!value()) return false;
      m.end = i_;
      members.push_back(m);
      space();
      if (take('}')) return atEnd();
      if (!take(',')) return false;
      space();
    }
  }

 private:
  bool take(char c) {
    if (i_ >= t_.size() || t_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool atEnd() {
    space();
    return i_ == t_.size();
  }
  void space() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r'))
      ++i_;
  }
  bool string() {
    if (!take('"')) return false;
    while (i_ < t_.size()) {
      const char c = t_[i_++];
      // Skips the escaped character, so \" does not end the string. A backslash at the very end
      // moves past the text, which ends the loop and fails.
      if (c == '\\')
        ++i_;
      else if (c == '"')
        return true;
    }
    return false;
  }
  bool value() {
    if (i_ >= t_.size()) return false;
    if (t_[i_] == '"') return string();
    if (t_[i_] == '{' || t_[i_] == '[') {
      // Both bracket kinds share one count, so [} passes as a value here and is refused later by
      // the parser. Strings are skipped whole, since brackets inside them must not count.
      size_t depth = 0;
      while (i_ < t_.size()) {
        const char c = t_[i_];
        if (c == '"') {
          if (!string()) return false;
          continue;
        }
        ++i_;
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return true;
      }
      return false;
    }
    const size_t start = i_;
    while (i_ < t_.size() && std::string_view(",}] \t\r\n").find(t_[i_]) == std::string_view::npos)
      ++i_;
    // An empty word, as in {"a":}, is no value.
    return i_ > start;
  }

  std::string_view t_;
  size_t i_ = 0;
};

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = utf8Length(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string escapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = utf8Length(text, i);
    if (n == 0) {
      // Moves on by one byte only, so a good character after a broken sequence survives: E2 82 41
      // becomes \xE2\x82A.
      out += hexByte(static_cast<unsigned char>(text[i++]));
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

std::string quoteText(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t n = utf8Length(text, i);
    // Control bytes are valid UTF-8 but would break up a log line, so a newline comes out as \x0A.
    if (n == 0 || c < 0x20 || c == 0x7F) {
      out += hexByte(c);
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out.append(text, i, n);
    i += n;
  }
  return out + "\"";
}

bool parseJsonObject(std::string_view text, json& out, std::vector<BadJsonMember>& bad,
                     std::string& problem) {
  std::vector<MemberScan::Member> members;
  if (!MemberScan(text).scan(members)) {
    // Not an object, or not JSON at all: the parser says which.
    json whole;
    if (parseJson(text, whole, problem) && !whole.is_object()) problem = "expected a JSON object";
    if (problem.empty()) problem = "expected valid JSON";
    return false;
  }
  json result = json::object();
  for (const MemberScan::Member& m : members) {
    // The braces make the member a document of its own and keep its nesting depth the same as in
    // the whole text.
    std::string one = "{";
    one.append(text.substr(m.begin, m.end - m.begin));
    one += '}';
    json value;
    std::string why;
    if (parseJson(one, value, why) && value.is_object() && value.size() == 1) {
      // Assignment lets a later duplicate replace an earlier one. A later duplicate that is bad
      // replaces nothing: {"a":1,"a":tru} leaves a as 1 and adds one entry to `bad`.
      result[value.begin().key()] = std::move(value.begin().value());
      continue;
    }
    // The key as far as it reads: decoded when it is valid, else its bytes between the quotes.
    json key;
    std::string ignored;
    const std::string_view raw = text.substr(m.begin, m.keyEnd - m.begin);
    BadJsonMember b;
    // The raw key still has both quotes, so it parses as a JSON string by itself, and cutting two
    // characters is in range.
    b.key = parseJson(raw, key, ignored) && key.is_string()
                ? key.get<std::string>()
                : std::string(raw.substr(1, raw.size() - 2));
    const std::string_view prefix = "expected valid JSON";
    b.problem = why.rfind(prefix, 0) == 0 ? "invalid JSON" + why.substr(prefix.size()) : why;
    b.value = text.substr(m.valueBegin, m.end - m.valueBegin);
    bad.push_back(std::move(b));
  }
  // Reached even when every member was bad, so callers must look at `bad` as well as the result.
  // Entries are appended to it; it is not cleared first.
  out = std::move(result);
  return true;
}

bool jsonFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  // Checked before the cast, because converting a double beyond float's range is undefined. 1e39
  // is a finite double but is refused here.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

bool checkDataFile(const std::string& file, std::size_t& size, std::string& problem,
                   std::size_t maxBytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::is_regular_file(status)) {
    // A status that could not be read counts as not existing, so it gets the second message.
    problem = fs::exists(status) ? "expected a regular file" : "expected a readable JSON file";
    return false;
  }
  const std::uintmax_t bytes = fs::file_size(file, ec);
  if (ec || bytes > maxBytes) {
    problem = "expected a file of at most " + std::to_string(maxBytes >> 20) + " MB";
    return false;
  }
  size = static_cast<std::size_t>(bytes);
  return true;
}

bool readDataFile(const std::string& file, std::string& text, std::string& problem,
                  std::size_t maxBytes) {
  std::size_t size = 0;
  if (!checkDataFile(file, size, problem, maxBytes)) return false;
  // Binary mode keeps the bytes read equal to the size just measured, with no newline translation.
  std::ifstream in(file, std::ios::binary);
  text.assign(static_cast<std::size_t>(size), '\0');
  // Fails if the file has become shorter since the check; `text` has been overwritten by then.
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
