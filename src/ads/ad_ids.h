#pragma once

#include <string>
#include <vector>

#include "platform/services/ad_position.h"

namespace mc {

// Ad-unit identifiers per format, three floors each, and the initial banner positions.
struct AdIds {
  AdPosition initialBannerPosition = AdPosition::Top;
  AdPosition initialRectBannerPosition = AdPosition::Top;
  std::vector<std::string> InterstitialAdIds = std::vector<std::string>(3);
  std::vector<std::string> BannerAdIds = std::vector<std::string>(3);
  std::vector<std::string> RectBannerAdIds = std::vector<std::string>(3);
  std::vector<std::string> RewardedAdIDs = std::vector<std::string>(3);
  std::vector<std::string> AppOpenIds = std::vector<std::string>(3);
};

}  // namespace mc
