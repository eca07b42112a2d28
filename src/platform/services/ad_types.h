#pragma once

#include <string>
#include <string_view>

namespace mc {

// The formats the ad network client serves; app-open units exist but are never requested.
enum class AdFormat { Banner, Rect, Interstitial, Rewarded };

// Banner view sizes: full width, the standard 320x50, the medium rectangle 300x250.
enum class AdSize { SmartBanner, Banner, MediumRectangle };

// A load request. `floor` names the waterfall floor it belongs to: the client's fill rules are
// kept per format and floor, and test identifiers are shared by every floor.
struct AdRequest {
  int floor = 0;
};

// Why a load failed.
struct AdError {
  int code = 0;
  std::string message;
  std::string cause;  // the cause's text, as shown to people
};

struct AdReward {
  std::string type;
  int amount = 0;
};

// "banner", "rect", "interstitial", "rewarded".
std::string_view adFormatName(AdFormat format);

}  // namespace mc
