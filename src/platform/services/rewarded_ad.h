#pragma once

#include <functional>

#include "platform/services/full_screen_ad.h"

namespace mc {

// Earns its reward when it runs to its end; closed early, it gives none.
class RewardedAd : public FullScreenAd {
 public:
  RewardedAd(AdNetwork& network, std::string unitId)
      : FullScreenAd(network, AdFormat::Rewarded, std::move(unitId)) {}

  void show(std::function<void(const AdReward&)> onUserEarnedReward);

 protected:
  void completed() override;

 private:
  std::function<void(const AdReward&)> onReward_;
};

}  // namespace mc
