#include "ads/ads_manager.h"

#include "platform/core/reflect.h"

namespace mc {

Ref<AdsManager> AdsManager::Instance;

MC_REFLECT(AdsManager) {
  t.field("isAndroid", &AdsManager::isAndroid)
      .field("testModeAds", &AdsManager::testModeAds)
      .field("showLogs", &AdsManager::showLogs)
      .field("Adload", &AdsManager::Adload)
      .field("isAdMobInitialized", &AdsManager::isAdMobInitialized)
      .field("bannerFloorId", &AdsManager::bannerFloorId)
      .field("rectBannerFloorId", &AdsManager::rectBannerFloorId)
      .field("intersitialFloorId", &AdsManager::intersitialFloorId)
      .field("rewardedFloorId", &AdsManager::rewardedFloorId)
      .field("remoteSettings", &AdsManager::remoteSettings)
      .field("isBannerShowing", &AdsManager::isBannerShowing)
      .field("isRectBannerShowing", &AdsManager::isRectBannerShowing)
      .field("isInterstitialCalled", &AdsManager::isInterstitialCalled)
      .field("isRewardedCalled", &AdsManager::isRewardedCalled)
      .field("countTime", &AdsManager::countTime)
      .method("InitializeAds", &AdsManager::InitializeAds)
      .method("ShowBanner", static_cast<void (AdsManager::*)()>(&AdsManager::ShowBanner))
      .method("HideBanner", &AdsManager::HideBanner)
      .method("ShowRectBanner", static_cast<void (AdsManager::*)()>(&AdsManager::ShowRectBanner))
      .method("HideRectBanner", &AdsManager::HideRectBanner)
      .method("ShowSmartBanner", static_cast<void (AdsManager::*)()>(&AdsManager::ShowSmartBanner))
      .method("HideSmartBanner", &AdsManager::HideSmartBanner)
      .method("ShowInterstatialCoroutine", &AdsManager::ShowInterstatialCoroutine)
      .method("LoadInterstitial", &AdsManager::LoadInterstitial)
      .method("LoadRewarded", &AdsManager::LoadRewarded)
      .method("ShowRewardedAd", static_cast<void (AdsManager::*)()>(&AdsManager::ShowRewardedAd))
      .method("MakeInterstitialBoolFalse", &AdsManager::MakeInterstitialBoolFalse)
      .method("MakeRewardedBoolFalse", &AdsManager::MakeRewardedBoolFalse);
}

AdsManager* AdsManager::Get(std::string_view) { return Instance.get(); }
AdsManager* AdsManager::Get() { return Instance.get(); }

void AdsManager::awake() {}
void AdsManager::onDestroy() {}
void AdsManager::InitializeAds() {}
void AdsManager::LoadSmartBanner(AdPosition) {}
void AdsManager::LoadBanner(AdPosition) {}
void AdsManager::LoadRectBanner(AdPosition) {}
void AdsManager::ShowSmartBanner() {}
void AdsManager::ShowSmartBanner(AdPosition) {}
void AdsManager::HideSmartBanner() {}
void AdsManager::ShowBanner() {}
void AdsManager::ShowBanner(AdPosition) {}
void AdsManager::HideBanner() {}
void AdsManager::ShowRectBanner() {}
void AdsManager::ShowRectBanner(AdPosition) {}
void AdsManager::HideRectBanner() {}
void AdsManager::LoadInterstitial() {}
void AdsManager::ShowInterstatialCoroutine() {}
void AdsManager::LoadRewarded() {}
bool AdsManager::IsRewardedAdLoaded() const { return false; }
void AdsManager::ShowRewardedAd(std::function<void()>) {}
void AdsManager::ShowRewardedAd() {}
void AdsManager::HandleUserEarnedReward(const void*, const AdReward&) {}
void AdsManager::MakeInterstitialBoolFalse() {}
void AdsManager::MakeRewardedBoolFalse() {}

}  // namespace mc
