#pragma once

// How the rest of the game reaches the ad manager. Never dereference AdsManager::Instance
// directly; ask through the checked accessor, which logs and returns null when no manager exists
// (a scene started on its own), so the caller's step simply goes on:
//
//   if (AdsManager* ads = AdsManager::Get("ShowBanner")) ads->ShowBanner(AdPosition::Top);
//   bool showing = AdsManager::Get("isBannerShowing") && AdsManager::Get()->isBannerShowing;
//
// Get(what) writes "AdsManager.Instance missing: <what> skipped" when there is no manager;
// Get() with no argument is a silent check (use it after a Get(what) that succeeded).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/ad_ids.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/ad_position.h"

namespace mc {

class BannerView;
class InterstitialAd;
class RewardedAd;
struct AdError;
struct AdReward;

class AdsManager : public Component {
  MC_COMPONENT(AdsManager)
 public:
  // The first manager created; tests false once it is destroyed.
  static Ref<AdsManager> Instance;
  // The live shared instance, or null after writing the "missing" line naming `what`.
  static AdsManager* Get(std::string_view what);
  // The live shared instance or null, without a log line.
  static AdsManager* Get();

  AdIds adIds;
  bool isAndroid = true;
  bool testModeAds = true;
  bool showLogs = false;
  std::shared_ptr<BannerView> smallBannerAdObject;
  std::shared_ptr<BannerView> cornerSmallBannerAdObject;
  std::shared_ptr<BannerView> RectBannerAdObject;
  std::shared_ptr<InterstitialAd> intersitialAdObject;
  std::shared_ptr<RewardedAd> rewardedAdObject;
  bool isAdMobInitialized = false;
  int bannerFloorId = 0;
  int rectBannerFloorId = 0;
  int intersitialFloorId = 0;
  int rewardedFloorId = 0;
  int appOpenFloorId = 0;
  bool remoteSettings = false;
  bool isBannerShowing = false;
  bool isRectBannerShowing = false;
  bool isInterstitialCalled = false;
  bool isRewardedCalled = false;
  std::function<void()> giveReward;
  Ref<Object> Adload;
  float countTime = 0;
  float _expireTime = 0;

  void awake();
  void onDestroy();

  void InitializeAds();

  void LoadSmartBanner(AdPosition position);
  void LoadBanner(AdPosition position);
  void LoadRectBanner(AdPosition position);

  void ShowSmartBanner();
  void ShowSmartBanner(AdPosition position);
  void HideSmartBanner();
  void ShowBanner();
  void ShowBanner(AdPosition position);
  void HideBanner();
  void ShowRectBanner();
  void ShowRectBanner(AdPosition position);
  void HideRectBanner();

  void LoadInterstitial();
  void ShowInterstatialCoroutine();

  void LoadRewarded();
  bool IsRewardedAdLoaded() const;
  void ShowRewardedAd(std::function<void()> listener);
  void ShowRewardedAd();
  void HandleUserEarnedReward(const void* sender, const AdReward& args);

  void MakeInterstitialBoolFalse();
  void MakeRewardedBoolFalse();

  // Read-only views of the private flags, for tests and the runner's field checks.
  bool rectBannerLoaded() const { return isRectBannerLoaded; }
  bool loadRequestSent() const { return isLoadRequestSent; }

 private:
  bool isRectBannerLoaded = false;
  bool isLoadRequestSent = false;
};

}  // namespace mc
