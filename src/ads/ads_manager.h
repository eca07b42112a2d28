#pragma once

// The game's single contact with the ad network client; created in the start scene, it survives
// scene loads. Callers never dereference AdsManager::Instance: they ask the checked accessor,
// which returns null (after the line "AdsManager.Instance missing: <what> skipped") when no
// manager exists, e.g. a scene started on its own, so the caller's step simply goes on:
//
//   if (AdsManager* ads = AdsManager::Get("ShowBanner")) ads->ShowBanner(AdPosition::Top);
//   if (AdsManager* ads = AdsManager::Get("isBannerShowing"); ads && !ads->isBannerShowing) ...
//
// Get() without an argument is the same check without a log line. A rewarded listener may run
// after its scene is gone: capture a Ref<> to your component and test it inside the listener.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/ad_ids.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/services/ad_position.h"
#include "platform/services/ad_types.h"

namespace mc {

class BannerView;
class FullScreenAd;
class InterstitialAd;
class RewardedAd;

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
  bool remoteSettings = false;
  bool isBannerShowing = false;
  bool isRectBannerShowing = false;
  bool isInterstitialCalled = false;
  bool isRewardedCalled = false;
  std::function<void()> giveReward;
  Ref<Object> Adload;
  float countTime = 0;
  // App-open ads: carried with their floor, slot and expiry; nothing requests or shows one.
  int appOpenFloorId = 0;
  std::shared_ptr<FullScreenAd> appOpenAd;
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

  // Scene bindings and scripts pass positions as their integer values.
  void ShowBannerAt(int position) { ShowBanner(static_cast<AdPosition>(position)); }
  void ShowSmartBannerAt(int position) { ShowSmartBanner(static_cast<AdPosition>(position)); }
  void ShowRectBannerAt(int position) { ShowRectBanner(static_cast<AdPosition>(position)); }

  // Read-only views of the private flags, for tests.
  bool rectBannerLoaded() const { return isRectBannerLoaded; }
  bool loadRequestSent() const { return isLoadRequestSent; }

 private:
  void OnInitialized();
  void BannerAdFailedToLoad();
  void SimpleBannerAdFailedToLoad();
  void HandleRectOnAdLoad();
  void HandleRectOnAdFailedToLoad();
  void OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, const AdError* error);
  void OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, const AdError* error);
  void OnRewardEarned();
  Routine InterstitialRoutine();
  std::shared_ptr<BannerView> RequestBanner(const std::string& unitId, AdSize size,
                                            AdPosition position, int floor);

  bool isRectBannerLoaded = false;
  bool isLoadRequestSent = false;
  // One load per full-screen format at a time: the floor index is shared by its answers.
  bool isInterstitialLoading = false;
  bool isRewardedLoading = false;
};

}  // namespace mc
