/*
 * Takes the reward handler only while the ad can show, so a repeated show cannot replace it.
 */
#include "platform/services/rewarded_ad.h"

namespace mc {

void RewardedAd::show(std::function<void(const AdReward&)> onUserEarnedReward) {
  if (canShowAd()) onReward_ = std::move(onUserEarnedReward);
  present();
}

void RewardedAd::completed() {
  if (auto reward = std::move(onReward_)) reward(AdReward{"Reward", 1});
}

}  // namespace mc
