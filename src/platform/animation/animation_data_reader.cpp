/*
 * Turns JSON values into checked C++ values for the readers derived from this class. A helper that
 * meets a wrong value reports it under a path built by at() and index(), then returns null, an
 * empty text or the caller's fallback, so reading can go on and later mistakes are reported too.
 * An absent key is silent in array(), number() and flag(), while text() treats it as an error.
 */
#include "platform/animation/animation_data_reader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"

namespace mc {

using json = nlohmann::json;

// The root's path is empty, so its keys get no leading dot: "tracks", then index() gives
// "tracks[0]", then "tracks[0].part".
std::string AnimationDataReader::at(const std::string& path, const char* key) {
  return path.empty() ? key : path + "." + key;
}

std::string AnimationDataReader::index(const std::string& path, size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

bool AnimationDataReader::isObject(const json& j, const std::string& path, const char* what) {
  if (j.is_object()) return true;
  error(path, std::string("expected ") + what + ", found " + codec::describe(j));
  return false;
}

void AnimationDataReader::allowKeys(const json& j, const std::string& path,
                                    std::initializer_list<const char*> keys) {
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    if (std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) continue;
    std::string list;
    for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
    error(at(path, key.c_str()), "expected one of " + list);
  }
}

// Null means absent or not an array, and only the second is reported. The result points into j, so
// j must outlive its use.
const json* AnimationDataReader::array(const json& j, const char* key, const std::string& path) {
  if (!j.contains(key)) return nullptr;
  const json& v = j[key];
  if (v.is_array()) return &v;
  error(at(path, key), "expected an array, found " + codec::describe(v));
  return nullptr;
}

std::string AnimationDataReader::text(const json& j, const char* key, const std::string& path) {
  if (!j.contains(key)) {
    error(at(path, key), "expected a name (required)");
    return {};
  }
  const json& v = j[key];
  if (!v.is_string() || v.get<std::string>().empty()) {
    error(at(path, key), "expected a non-empty text, found " + codec::describe(v));
    return {};
  }
  return v.get<std::string>();
}

float AnimationDataReader::number(const json& j, const char* key, const std::string& path,
                                  float fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j[key];
  // The type test comes first because get<float>() throws on a text. A number such as 1e39 is
  // finite as a double but not as a float, hence the test after conversion.
  if (!v.is_number() || !std::isfinite(v.get<float>())) {
    error(at(path, key), "expected a finite number, found " + codec::describe(v));
    return fallback;
  }
  return v.get<float>();
}

bool AnimationDataReader::flag(const json& j, const char* key, const std::string& path,
                               bool fallback) {
  if (!j.contains(key)) return fallback;
  bool out = fallback;
  // out already holds the fallback, which stays if load() reports an error without writing.
  FieldCodec<bool>::load(j[key], out, *this, at(path, key));
  return out;
}

void AnimationDataReader::eventArg(const json& a, const std::string& path, Arg& out) {
  // Integers are tried before floats, so 3 arrives as an int and 3.0 as a float. 3000000000 does
  // not survive the cut to 32 bits, so it moves on to the float branch. On an error out keeps its
  // earlier value.
  if (a.is_boolean())
    out = a.get<bool>();
  else if (a.is_number_integer() && a.get<int64_t>() == a.get<int32_t>())
    out = a.get<int32_t>();
  else if (float number = 0; jsonFloat(a, number))
    out = number;
  else if (a.is_string())
    out = a.get<std::string>();
  else
    error(path, "expected true, false, a number or a text, found " + codec::describe(a));
}

}  // namespace mc
