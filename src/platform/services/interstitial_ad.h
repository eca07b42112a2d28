/*
 * Exposes the protected present as show; calling it again does nothing, as each ad shows once.
 */
#pragma once

#include "platform/services/full_screen_ad.h"

namespace mc {

class InterstitialAd : public FullScreenAd {
 public:
  InterstitialAd(AdNetwork& network, std::string unitId)
      : FullScreenAd(network, AdFormat::Interstitial, std::move(unitId)) {}

  void show() { present(); }
};

}  // namespace mc
