#pragma once

#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/services/ad_position.h"

namespace mc {

// Ad-unit identifiers per format, three floors each, and the initial banner positions.
struct AdIds {
  static constexpr int kFloors = 3;

  AdPosition initialBannerPosition = AdPosition::Top;
  AdPosition initialRectBannerPosition = AdPosition::Top;
  std::vector<std::string> InterstitialAdIds = std::vector<std::string>(kFloors);
  std::vector<std::string> BannerAdIds = std::vector<std::string>(kFloors);
  std::vector<std::string> RectBannerAdIds = std::vector<std::string>(kFloors);
  std::vector<std::string> RewardedAdIDs = std::vector<std::string>(kFloors);
  std::vector<std::string> AppOpenIds = std::vector<std::string>(kFloors);

  // The identifier of a floor, or "" when the floor lies outside the list.
  static std::string at(const std::vector<std::string>& ids, int floor);
  bool operator==(const AdIds&) const = default;
};

// Read from scene data as an object of optional keys; each list holds exactly 3 texts.
template <>
struct FieldCodec<AdIds> : PlainCodec<AdIds> {
  static void load(const nlohmann::json& j, AdIds& out, LoadContext& ctx, const std::string& path);
  static std::string format(const AdIds& v);
  static bool parse(const std::string& text, AdIds& out, World& world);
};

}  // namespace mc
