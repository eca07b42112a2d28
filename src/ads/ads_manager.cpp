/*
 * Requests, shows and hides the banner, rectangle, interstitial and rewarded ads through the ad
 * network, for one shared manager that outlives its scene. InitializeAds comes first: its answer
 * sets isAdMobInitialized, which the banner and interstitial loads and the show calls test, and
 * then makes the first requests. Answers come back through whileAlive, so a late one finds either
 * a living manager or nothing to do. A load that fails moves its floor, the index into the list of
 * identifiers, up by one and asks again until the last floor has failed.
 */
#include "ads/ads_manager.h"

#include <functional>
#include <type_traits>
#include <utility>

#include "ads/easy_log.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/services/ad_network.h"
#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/rewarded_ad.h"

namespace mc {

namespace {

// The call of a callback that takes the manager alone, whatever the network hands it. A
// template over the arguments so that the check of the call waits for them.
template <class F, class... Args>
void callWithManager(const F& call, AdsManager& manager, Args&&...) {
  std::invoke(call, manager);
}

// A callback for the ad network, which may answer after the manager is gone: `call` runs with
// the manager only while it lives, given the callback's arguments when it takes them.
template <class F>
auto whileAlive(AdsManager* manager, F call) {
  return [self = Ref<AdsManager>(manager), call](auto&&... args) {
    if (!self) return;
    // The choice is made at compile time from the signature: OnInterstitialLoaded takes the ad and
    // the error and gets both, while OnRewardEarned takes nothing, so the reward passed by the
    // network is dropped.
    if constexpr (std::is_invocable_v<F, AdsManager&, decltype(args)...>)
      std::invoke(call, *self, std::forward<decltype(args)>(args)...);
    else
      callWithManager(call, *self, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

Ref<AdsManager> AdsManager::Instance;

// invoke gives MakeInterstitialBoolFalse and MakeRewardedBoolFalse as text, so those names must
// stay the same here and in the calls. The casts pick the overload without arguments where a
// method has two.
MC_REFLECT(AdsManager) {
  t.field("adIds", &AdsManager::adIds)
      .field("isAndroid", &AdsManager::isAndroid)
      .field("testModeAds", &AdsManager::testModeAds)
      .field("showLogs", &AdsManager::showLogs)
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
      .field("Adload", &AdsManager::Adload)
      .field("countTime", &AdsManager::countTime)
      .method("InitializeAds", &AdsManager::InitializeAds)
      .method("ShowBanner", static_cast<void (AdsManager::*)()>(&AdsManager::ShowBanner))
      .method("ShowBannerAt", &AdsManager::ShowBannerAt)
      .method("HideBanner", &AdsManager::HideBanner)
      .method("ShowSmartBanner", static_cast<void (AdsManager::*)()>(&AdsManager::ShowSmartBanner))
      .method("ShowSmartBannerAt", &AdsManager::ShowSmartBannerAt)
      .method("HideSmartBanner", &AdsManager::HideSmartBanner)
      .method("ShowRectBanner", static_cast<void (AdsManager::*)()>(&AdsManager::ShowRectBanner))
      .method("ShowRectBannerAt", &AdsManager::ShowRectBannerAt)
      .method("HideRectBanner", &AdsManager::HideRectBanner)
      .method("LoadInterstitial", &AdsManager::LoadInterstitial)
      .method("ShowInterstatialCoroutine", &AdsManager::ShowInterstatialCoroutine)
      .method("LoadRewarded", &AdsManager::LoadRewarded)
      .method("ShowRewardedAd", static_cast<void (AdsManager::*)()>(&AdsManager::ShowRewardedAd))
      .method("MakeInterstitialBoolFalse", &AdsManager::MakeInterstitialBoolFalse)
      .method("MakeRewardedBoolFalse", &AdsManager::MakeRewardedBoolFalse);
}

// Gives the shared manager or null, so callers must test the result. On null the warning names
// what was skipped, but just while a world exists, since the log belongs to the world.
AdsManager* AdsManager::Get(std::string_view what) {
  AdsManager* manager = Instance.get();
  if (!manager && World::exists())
    World::current().log().warning("AdsManager.Instance missing: " + std::string(what) +
                                   " skipped");
  return manager;
}

AdsManager* AdsManager::Get() {
  return Instance.get();
}

void AdsManager::awake() {
  remoteSettings = true;
  // Test mode replaces the identifiers of all five lists with the platform's test ones. The floors
  // of a list then share one identifier, so a retry at the next floor asks for the same unit
  // again.
  if (testModeAds) {
    auto fill = [](std::vector<std::string>& ids, const char* id) {
      ids.assign(AdIds::kFloors, id);
    };
    fill(adIds.BannerAdIds, isAndroid ? AdNetwork::kTestBannerAndroid : AdNetwork::kTestBannerIos);
    fill(adIds.RectBannerAdIds,
         isAndroid ? AdNetwork::kTestBannerAndroid : AdNetwork::kTestBannerIos);
    fill(adIds.InterstitialAdIds,
         isAndroid ? AdNetwork::kTestInterstitialAndroid : AdNetwork::kTestInterstitialIos);
    fill(adIds.RewardedAdIDs,
         isAndroid ? AdNetwork::kTestRewardedAndroid : AdNetwork::kTestRewardedIos);
    fill(adIds.AppOpenIds, isAndroid ? AdNetwork::kTestAppOpenAndroid : AdNetwork::kTestAppOpenIos);
  }
  // The first manager to wake takes the shared place; one that wakes while it lives leaves
  // Instance alone.
  if (!Instance) Instance.reset(this);
  // Only the shared instance outlives its scene: a later manager (a scene that carries its own)
  // stays with that scene instead of piling up with every reload.
  if (Instance.get() == this) object().surviveSceneLoads();
}

// Gives up the shared place just when this manager holds it, so a scene's own manager can go
// without taking the surviving one out of Instance.
void AdsManager::onDestroy() {
  // Also at world teardown, where weak references are not cleared for us.
  if (Instance.raw() == this) Instance.reset();
  stopAllRoutines();
}

void AdsManager::InitializeAds() {
  AdNetwork::of(world()).initialize(whileAlive(this, &AdsManager::OnInitialized));
}

// The flag has to be set before the loads, which return at once without it. No rewarded ad is
// requested here: that happens in LoadRewarded, called directly or by a ShowRewardedAd that finds
// none ready.
void AdsManager::OnInitialized() {
  isAdMobInitialized = true;
  LoadSmartBanner(adIds.initialBannerPosition);
  LoadRectBanner(adIds.initialRectBannerPosition);
  LoadBanner(AdPosition::Top);
  LoadInterstitial();
}

// Creates a banner of the given size, connects its handlers, requests its ad and leaves it hidden
// until a show call. The handlers go on before load, so an answer that arrives during that call
// still finds them.
std::shared_ptr<BannerView> AdsManager::RequestBanner(const std::string& unitId, AdSize size,
                                                      AdPosition position, int floor) {
  std::shared_ptr<BannerView> view = AdNetwork::of(world()).createBanner(unitId, size, position);
  switch (size) {
    case AdSize::SmartBanner:
      view->onAdFailedToLoad = whileAlive(this, &AdsManager::BannerAdFailedToLoad);
      break;
    case AdSize::Banner:
      view->onAdFailedToLoad = whileAlive(this, &AdsManager::SimpleBannerAdFailedToLoad);
      break;
    case AdSize::MediumRectangle:
      view->onAdFailedToLoad = whileAlive(this, &AdsManager::HandleRectOnAdFailedToLoad);
      // The rectangle alone reports success, because ShowRectBanner shows nothing until
      // isRectBannerLoaded is set.
      view->onAdLoaded = whileAlive(this, &AdsManager::HandleRectOnAdLoad);
      break;
  }
  view->load(AdRequest{floor});
  view->hide();
  return view;
}

void AdsManager::LoadSmartBanner(AdPosition position) {
  if (!isAdMobInitialized) return EasyLog::Log("Show Smart Banner : Admob not initialzied.");
  EasyLog::Log("Requesting Smart Banner at floor" + std::to_string(bannerFloorId));
  smallBannerAdObject = RequestBanner(AdIds::at(adIds.BannerAdIds, bannerFloorId),
                                      AdSize::SmartBanner, position, bannerFloorId);
  isBannerShowing = false;
}

void AdsManager::LoadBanner(AdPosition position) {
  if (!isAdMobInitialized) return EasyLog::Log("Show Smart Banner : Admob not initialzied.");
  EasyLog::Log("Requesting Smart Banner at floor" + std::to_string(bannerFloorId));
  // Uses the same identifiers and floor counter as the smart banner, so a failure of either one
  // changes the floor at which both are requested next.
  cornerSmallBannerAdObject = RequestBanner(AdIds::at(adIds.BannerAdIds, bannerFloorId),
                                            AdSize::Banner, position, bannerFloorId);
  isBannerShowing = false;
}

void AdsManager::LoadRectBanner(AdPosition position) {
  if (!isAdMobInitialized) return EasyLog::Log("Show Smart Banner : Admob not initialzied.");
  // Allows one rectangle at a time. The request flag stays set after a successful load too;
  // HandleRectOnAdFailedToLoad clears both flags before it asks again.
  if (isLoadRequestSent || isRectBannerLoaded) return;
  EasyLog::Log("Requesting Rect Banner at Floor " + std::to_string(rectBannerFloorId));
  RectBannerAdObject = RequestBanner(AdIds::at(adIds.RectBannerAdIds, rectBannerFloorId),
                                     AdSize::MediumRectangle, position, rectBannerFloorId);
  isRectBannerShowing = false;
  isLoadRequestSent = true;
}

void AdsManager::BannerAdFailedToLoad() {
  EasyLog::Log("Smart Banner failed to load at Floor " + std::to_string(bannerFloorId));
  // With three floors, a failure at 0 asks again at 1 and a failure at 1 asks at 2; a failure at 2
  // ends the attempts.
  if (bannerFloorId > 1) return EasyLog::Log("Smart Banner Ad not available!");
  bannerFloorId += 1;
  LoadSmartBanner(adIds.initialBannerPosition);
}

void AdsManager::SimpleBannerAdFailedToLoad() {
  EasyLog::Log("Smart Banner failed to load at Floor " + std::to_string(bannerFloorId));
  if (bannerFloorId > 1) return EasyLog::Log("Smart Banner Ad not available!");
  bannerFloorId += 1;
  LoadBanner(adIds.initialBannerPosition);
}

void AdsManager::HandleRectOnAdLoad() {
  EasyLog::Log("Rect Banner loaded at Floor " + std::to_string(rectBannerFloorId));
  isRectBannerLoaded = true;
}

void AdsManager::HandleRectOnAdFailedToLoad() {
  EasyLog::Log("Rect Banner failed to load at Floor " + std::to_string(rectBannerFloorId));
  if (rectBannerFloorId > 1) return EasyLog::Log("Rect Banner Ad not available!");
  rectBannerFloorId += 1;
  // Both flags must be cleared before the call below, or LoadRectBanner would return without a
  // request. The failed view is destroyed first because the new one takes its place in
  // RectBannerAdObject.
  isRectBannerLoaded = false;
  isLoadRequestSent = false;
  if (RectBannerAdObject) RectBannerAdObject->destroy();
  LoadRectBanner(adIds.initialRectBannerPosition);
}

void AdsManager::ShowSmartBanner() {
  if (!isAdMobInitialized) return EasyLog::Log("Show Smart Banner : Admob not initialzied.");
  if (!smallBannerAdObject) return EasyLog::Log("Show Smart Banner : Banner not loaded.");
  // The position is set at each show because ShowSmartBanner with a position may have moved the
  // same view elsewhere.
  smallBannerAdObject->setPosition(adIds.initialBannerPosition);
  smallBannerAdObject->show();
  isBannerShowing = true;
}

void AdsManager::ShowSmartBanner(AdPosition position) {
  if (!isAdMobInitialized) return EasyLog::Log("Show Smart Banner : Admob not initialzied.");
  if (smallBannerAdObject) smallBannerAdObject->setPosition(position);
  log().info("the postition is " + adPositionName(position));
  if (smallBannerAdObject) smallBannerAdObject->show();
  isBannerShowing = true;
}

// Hides both small banners, which share the one isBannerShowing flag.
void AdsManager::HideSmartBanner() {
  if (smallBannerAdObject) smallBannerAdObject->hide();
  if (cornerSmallBannerAdObject) cornerSmallBannerAdObject->hide();
  isBannerShowing = false;
  EasyLog::Log("Hide Smart Banner Ad");
}

void AdsManager::ShowBanner() {
  if (!isAdMobInitialized) return EasyLog::Log("Show TopRight Banner : Admob not initialzied.");
  if (!cornerSmallBannerAdObject) return EasyLog::Log("Show TopRight Banner : Banner not loaded.");
  cornerSmallBannerAdObject->setPosition(AdPosition::Top);
  cornerSmallBannerAdObject->show();
  isBannerShowing = true;
}

void AdsManager::ShowBanner(AdPosition position) {
  if (!isAdMobInitialized) return EasyLog::Log("Show TopRight Banner : Admob not initialzied.");
  if (cornerSmallBannerAdObject) cornerSmallBannerAdObject->setPosition(position);
  log().info("the postition is " + adPositionName(position));
  if (cornerSmallBannerAdObject) cornerSmallBannerAdObject->show();
  isBannerShowing = true;
}

void AdsManager::HideBanner() {
  if (cornerSmallBannerAdObject) cornerSmallBannerAdObject->hide();
  isBannerShowing = false;
  EasyLog::Log("Hide topright Banner Ad");
}

void AdsManager::ShowRectBanner() {
  ShowRectBanner(adIds.initialRectBannerPosition);
}

// Shows the rectangle if it has loaded. Otherwise it requests one, unless a request is already
// out, and returns; that banner stays hidden when it arrives, so the caller has to ask again.
void AdsManager::ShowRectBanner(AdPosition position) {
  if (!isAdMobInitialized) return EasyLog::Log("Rect Banner : Admob not initialzied.");
  if (isRectBannerLoaded && RectBannerAdObject) {
    RectBannerAdObject->setPosition(position);
    RectBannerAdObject->show();
    isRectBannerShowing = true;
    return EasyLog::Log("Show Rect Banner.");
  }
  EasyLog::Log("Rect Banner not loaded.");
  LoadRectBanner(position);
}

void AdsManager::HideRectBanner() {
  if (isRectBannerLoaded && RectBannerAdObject) RectBannerAdObject->hide();
  isRectBannerShowing = false;
  EasyLog::Log("Hide Rect Banner.");
}

void AdsManager::LoadInterstitial() {
  if (!isAdMobInitialized || isInterstitialLoading) return;
  // The old ad goes before the new request, so until the answer comes ShowInterstatialCoroutine
  // finds no ad and does not try to show a spent one.
  if (intersitialAdObject) intersitialAdObject->destroy();
  intersitialAdObject.reset();
  // Set before the request: if the answer came during the call, setting it afterwards would leave
  // it on and block later loads.
  isInterstitialLoading = true;
  AdNetwork::of(world()).loadInterstitial(AdIds::at(adIds.InterstitialAdIds, intersitialFloorId),
                                          AdRequest{intersitialFloorId},
                                          whileAlive(this, &AdsManager::OnInterstitialLoaded));
}

void AdsManager::OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, const AdError*) {
  // Cleared first, since the retry below goes through LoadInterstitial, which returns while it is
  // set.
  isInterstitialLoading = false;
  if (!ad) {
    if (intersitialFloorId > 1) return EasyLog::Log("Interstitial Ad failed to load.");
    EasyLog::Log("Interstitial Ad failed to load at floor " + std::to_string(intersitialFloorId) +
                 ", requesting again.");
    // From floor 0 this gives up to three requests, at 0, 1 and 2. The floor is kept after a
    // success, so the next ad is requested at the floor that last delivered.
    intersitialFloorId += 1;
    return LoadInterstitial();
  }
  EasyLog::Log("Interstitial Ad Loaded at floor " + std::to_string(intersitialFloorId));
  intersitialAdObject = std::move(ad);
  // Closing the ad requests the next one, and LoadInterstitial destroys the closed one on the way.
  intersitialAdObject->onAdFullScreenContentClosed = whileAlive(this, [](AdsManager& m) {
    EasyLog::Log("Interstitial Ad closed.");
    m.LoadInterstitial();
  });
}

// Starts the interstitial if one is ready. With none loaded it just requests one, and the caller
// must call again later; an ad that cannot be shown yet ends the call without a log line.
void AdsManager::ShowInterstatialCoroutine() {
  if (!remoteSettings) return EasyLog::Log("Ad blocked from remote settings.");
  if (!isAdMobInitialized) return EasyLog::Log("Admob not initialzied.");
  if (!intersitialAdObject) {
    EasyLog::Log("Intersitial ad not loaded.");
    return LoadInterstitial();
  }
  if (!intersitialAdObject->canShowAd()) return;
  EasyLog::Log("Intersitial ad showing");
  // The banners are taken down before the overlay and the ad appear. InterstitialRoutine does not
  // bring them back.
  HideRectBanner();
  HideSmartBanner();
  startRoutine(InterstitialRoutine());
}

// Puts up the overlay, shows the ad partway through and takes the overlay down at the end. The
// count grows by 0.1 a pass while a pass waits 0.2 s, so it runs at half the speed of the clock:
// from 0, the 15th pass reaches about 1.5 after 14 waits, or 2.8 s.
Routine AdsManager::InterstitialRoutine() {
  if (Object* overlay = Adload.get()) overlay->setActive(true);
  for (;;) {
    countTime += 0.1f;
    // The ad is tested again because it may have been replaced or dropped during the waits; the
    // overlay then still comes down at the end.
    if (countTime >= 1.5f && countTime < 1.6f && intersitialAdObject) {
      intersitialAdObject->show();
      isInterstitialCalled = true;
      invoke("MakeInterstitialBoolFalse", 2);
      // Moves the count from about 1.5 to 1.7, clear of the window above, so one run shows the ad
      // once.
      countTime += 0.2f;
    } else if (countTime > 3.0f) {
      if (Object* overlay = Adload.get()) overlay->setActive(false);
      // The count is a field that outlives the routine, so the next run needs it back at 0 to
      // reach the window again.
      countTime = 0;
      co_return;
    }
    co_await WaitRealSeconds{0.2f};
  }
}

void AdsManager::LoadRewarded() {
  // One request at a time; OnRewardedLoaded clears the flag before it asks for the next floor.
  if (isRewardedLoading) return;
  if (rewardedAdObject) rewardedAdObject->destroy();
  rewardedAdObject.reset();
  isRewardedLoading = true;
  AdNetwork::of(world()).loadRewarded(AdIds::at(adIds.RewardedAdIDs, rewardedFloorId),
                                      AdRequest{rewardedFloorId},
                                      whileAlive(this, &AdsManager::OnRewardedLoaded));
  EasyLog::Log("Requesting rewarded ad at floor " + std::to_string(rewardedFloorId));
}

void AdsManager::OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, const AdError* error) {
  isRewardedLoading = false;
  if (ad || !error) {
    rewardedAdObject = std::move(ad);
    if (rewardedAdObject)
      rewardedAdObject->onAdFullScreenContentClosed = whileAlive(this, [](AdsManager& m) {
        EasyLog::Log("Rewarded video ad closed");
        m.LoadRewarded();
      });
    return EasyLog::Log("Rewarded ad loaded at floor " + std::to_string(rewardedFloorId));
  }
  // The error is known to be set here, since the branch above returns when it is null, so its
  // cause can be read without a test.
  if (rewardedFloorId > 1) return EasyLog::Log("Rewarded ad not available: " + error->cause);
  EasyLog::Log("Rewarded Ad failed to load at floor " + std::to_string(rewardedFloorId) +
               ". Reason: " + error->cause);
  rewardedFloorId += 1;
  LoadRewarded();
}

bool AdsManager::IsRewardedAdLoaded() const {
  return rewardedAdObject && rewardedAdObject->canShowAd();
}

// Shows a loaded rewarded ad and calls the listener once the reward is earned. If no ad is ready
// it requests one and returns without keeping the listener, so the caller has to call again with
// it.
void AdsManager::ShowRewardedAd(std::function<void()> listener) {
  if (!isAdMobInitialized) return EasyLog::Log("Admob not initialzied.");
  if (!IsRewardedAdLoaded()) {
    EasyLog::Log("Rewarded Ads not available.");
    return LoadRewarded();
  }
  isRewardedCalled = true;
  // isRewardedCalled goes back to false 2.5 s from now, whether or not the ad has been closed by
  // then.
  invoke("MakeRewardedBoolFalse", 2.5f);
  // Stored before show, so that a reward given during that call reaches this listener and not an
  // earlier one.
  giveReward = std::move(listener);
  rewardedAdObject->show(whileAlive(this, &AdsManager::OnRewardEarned));
}

void AdsManager::ShowRewardedAd() {
  if (!isAdMobInitialized) return EasyLog::Log("Admob not initialzied.");
  if (!IsRewardedAdLoaded()) {
    EasyLog::Log("Rewarded Ads not available.");
    return LoadRewarded();
  }
  // This form just logs the reward and leaves giveReward alone. The callback does not touch the
  // manager, so it needs no whileAlive.
  rewardedAdObject->show([](const AdReward&) { EasyLog::Log("Reward awarded."); });
}

void AdsManager::OnRewardEarned() {
  EasyLog::Log("Reward awarded.");
  // Calls a copy, so a listener that starts another rewarded ad can replace giveReward without
  // destroying the function that is running. An empty listener is skipped.
  if (auto reward = giveReward) reward();
}

void AdsManager::HandleUserEarnedReward(const void*, const AdReward&) {
  EasyLog::Log("Rewarded video ad completed, giving reward.");
  if (auto reward = giveReward) reward();
}

// Called by name 2 s after InterstitialRoutine shows the ad, so isInterstitialCalled marks a
// recent show, not an open ad.
void AdsManager::MakeInterstitialBoolFalse() {
  isInterstitialCalled = false;
}

void AdsManager::MakeRewardedBoolFalse() {
  isRewardedCalled = false;
}

}  // namespace mc
