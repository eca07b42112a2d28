/*
 * Reads and writes the ad identifiers and banner positions as JSON, driven by two tables that pair
 * a key with a member of AdIds. Both load and parse go through read, which works on a copy, so
 * data refused halfway leaves the caller's value as it was. They differ in the report: load passes
 * the place and the reason to the context, parse just returns false.
 */
#include "ads/ad_ids.h"

#include <nlohmann/json.hpp>

namespace mc {

namespace {

using IdList = std::vector<std::string> AdIds::*;
using Position = AdPosition AdIds::*;

constexpr std::pair<const char*, IdList> kLists[] = {
    {"InterstitialAdIds", &AdIds::InterstitialAdIds},
    {"BannerAdIds", &AdIds::BannerAdIds},
    {"RectBannerAdIds", &AdIds::RectBannerAdIds},
    {"RewardedAdIDs", &AdIds::RewardedAdIDs},
    {"AppOpenIds", &AdIds::AppOpenIds}};
constexpr std::pair<const char*, Position> kPositions[] = {
    {"initialBannerPosition", &AdIds::initialBannerPosition},
    {"initialRectBannerPosition", &AdIds::initialRectBannerPosition}};

// Fills `out` from `j`; on bad data returns false with the JSON path and what was expected.
bool read(const nlohmann::json& j, AdIds& out, std::string& where, std::string& expected) {
  if (!j.is_object()) {
    expected = "expected an object of ad identifiers, found " + codec::describe(j);
    return false;
  }
  // A missing key is skipped, so the member keeps the value it had in the copy that load or parse
  // passed in.
  for (auto [key, member] : kPositions) {
    if (!j.contains(key)) continue;
    const nlohmann::json& v = j[key];
    // The range is checked on 64 bits before the cast to int: 4294967297 is refused here, where a
    // narrowing to int first could turn it into 1.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 6) {
      where = std::string(".") + key;
      expected = "expected a banner position 0 to 6, found " + codec::describe(v);
      return false;
    }
    out.*member = static_cast<AdPosition>(v.get<int>());
  }
  for (auto [key, member] : kLists) {
    if (!j.contains(key)) continue;
    const nlohmann::json& v = j[key];
    bool ok = v.is_array() && v.size() == AdIds::kFloors;
    // Stops at the first entry that is not a text, so the conversion below cannot throw.
    for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_string();
    if (!ok) {
      where = std::string(".") + key;
      expected = "expected an array of 3 texts, found " + codec::describe(v);
      return false;
    }
    out.*member = v.get<std::vector<std::string>>();
  }
  return true;
}

}  // namespace

std::string AdIds::at(const std::vector<std::string>& ids, int floor) {
  return floor >= 0 && floor < static_cast<int>(ids.size()) ? ids[floor] : std::string();
}

void FieldCodec<AdIds>::load(const nlohmann::json& j, AdIds& out, LoadContext& ctx,
                             const std::string& path) {
  std::string where, expected;
  AdIds next = out;
  if (!read(j, next, where, expected)) return ctx.error(path + where, expected);
  out = std::move(next);
}

std::string FieldCodec<AdIds>::format(const AdIds& v) {
  nlohmann::json j;
  for (auto [key, member] : kPositions) j[key] = static_cast<int>(v.*member);
  for (auto [key, member] : kLists) j[key] = v.*member;
  return j.dump();
}

bool FieldCodec<AdIds>::parse(const std::string& text, AdIds& out, World&) {
  // With exceptions off, malformed text comes back as a discarded value, tested below before read
  // sees it.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  std::string where, expected;
  AdIds next = out;
  if (j.is_discarded() || !read(j, next, where, expected)) return false;
  out = std::move(next);
  return true;
}

}  // namespace mc
