#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace mc {

// Limits on outside JSON. Everything that walks a document recurses over its nesting (dumping a
// value for an error, copying, reading children), so deeper documents are refused at parse.
constexpr int kMaxJsonDepth = 256;
constexpr std::size_t kMaxDataFileBytes = 256u << 20;

// Parses outside text. Every failure (syntax, a number no double holds, nesting beyond
// kMaxJsonDepth) returns false with `problem` in the form "expected valid JSON (...)"; nothing
// throws.
bool parseJson(std::string_view text, nlohmann::json& out, std::string& problem);

// A data file must be a regular file of at most kMaxDataFileBytes; gives its size, or false with
// `problem` in the form "expected ...".
bool checkDataFile(const std::string& file, std::size_t& size, std::string& problem);

// Whether `text` is valid UTF-8, which every JSON text must be (overlong forms, surrogates and
// code points beyond U+10FFFF are not).
bool isValidUtf8(std::string_view text);

// A JSON number that a float holds (finite, within the float range), as a float.
bool jsonFloat(const nlohmann::json& j, float& out);

// Reads a whole data file: it must be a regular file of at most kMaxDataFileBytes. On failure
// returns false with `problem` in the form "expected ...".
bool readDataFile(const std::string& file, std::string& text, std::string& problem);

// Reads and parses a JSON data file; on failure reports `file: (file): expected ...`.
bool readJsonFile(const std::string& file, nlohmann::json& out, std::string& error);

}  // namespace mc
