#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace mc {

// Limits on outside JSON. Everything that walks a document recurses over its nesting (dumping a
// value for an error, copying, reading children), so deeper documents are refused at parse.
constexpr int kMaxJsonDepth = 256;
constexpr std::size_t kMaxDataFileBytes = 256u << 20;

// Parses outside text. Every failure (syntax, a number no double holds, nesting beyond
// kMaxJsonDepth) returns false with `problem` in the form "expected valid JSON (...)"; nothing
// throws.
bool parseJson(std::string_view text, nlohmann::json& out, std::string& problem);

// A member of a JSON object that could not be read, by its key (as far as it could be read).
struct BadJsonMember {
  std::string key;
  std::string problem;  // "invalid JSON (...)"
  std::string value;    // its text as it stands in the file
};

// Parses outside text that must be a JSON object, member by member: a member that is not valid
// JSON alone (a number no double holds, text that is not UTF-8, a lone surrogate, too deep a
// nesting) goes into `bad` and the others into `out`. False with `problem` ("expected ...")
// only when the text is no JSON object at all. Later duplicates of a key win, as in parseJson.
bool parseJsonObject(std::string_view text, nlohmann::json& out, std::vector<BadJsonMember>& bad,
                     std::string& problem);

// Outside text as a log line may show it: valid UTF-8 as it is, every other byte as \xNN.
std::string escapeText(std::string_view text);
// The same in double quotes, with JSON's escapes for quotes, backslashes and control characters.
std::string quoteText(std::string_view text);

// A data file must be a regular file of at most `maxBytes`; gives its size, or false with
// `problem` in the form "expected ...".
bool checkDataFile(const std::string& file, std::size_t& size, std::string& problem,
                   std::size_t maxBytes = kMaxDataFileBytes);

// Whether `text` is valid UTF-8, which every JSON text must be (overlong forms, surrogates and
// code points beyond U+10FFFF are not).
bool isValidUtf8(std::string_view text);

// A JSON number that a float holds (finite, within the float range), as a float.
bool jsonFloat(const nlohmann::json& j, float& out);

// Reads a whole data file: it must be a regular file of at most `maxBytes`. On failure returns
// false with `problem` in the form "expected ...".
bool readDataFile(const std::string& file, std::string& text, std::string& problem,
                  std::size_t maxBytes = kMaxDataFileBytes);

// Reads and parses a JSON data file; on failure reports `file: (file): expected ...`.
bool readJsonFile(const std::string& file, nlohmann::json& out, std::string& error);

}  // namespace mc
