/*
 * Drives an ad manager against an ad network whose successes and failures are set by rule strings.
 * A test initialises the manager, runs time forward so that answers arrive, then compares the
 * network's record of loads, the world's log and the manager's fields. Log texts are matched
 * literally, spelling included, so rewording a message in the manager breaks tests here.
 */
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include "ads/easy_log.h"
#include "platform/core/object.h"
#include "platform/services/ad_network.h"
#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/rewarded_ad.h"
#include "platform/ui/pointer_events.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

// A world with one ad manager (logs on) and its loading overlay.
class AdsManagerTest : public WorldTest {
 protected:
  // The rules go in before the manager exists, so no load can be answered under different ones.
  // The overlay starts inactive, so a test that finds it active knows the manager switched it on.
  explicit AdsManagerTest(const char* rules = "fill") {
    std::string error;
    EXPECT_TRUE(AdNetwork::of(*world).applyFillRules(rules, error)) << error;
    Object& o = world->createObject("AdsManager");
    overlay = &world->createObject("AdLoad", &o.transform());
    overlay->setActive(false);
    ads = &o.addComponent<AdsManager>();
    ads->showLogs = true;
    ads->Adload = Ref<Object>(overlay);
  }
  AdNetwork& network() { return AdNetwork::of(*world); }
  // Initialises and runs until every first load has answered.
  void initialise() {
    ads->InitializeAds();
    // The first loads go out only once initialisation has answered, so the two latencies add up;
    // the extra 0.1 s leaves room for whole frames.
    runFor(network().settings.initLatency + network().settings.loadLatency + 0.1f);
  }
  // Waits out `rounds` loads in a row, since a fallback request is sent only after the one before
  // it fails. The default of 4 outlasts the three floors.
  void settle(int rounds = 4) { runFor(rounds * network().settings.loadLatency + 0.1f); }
  // Keeps the order of the requests, so a comparison checks the sequence of floors as well as
  // their number.
  std::vector<int> floorsRequested(AdFormat format) {
    std::vector<int> floors;
    for (const auto& r : network().loads())
      if (r.format == format) floors.push_back(r.floor);
    return floors;
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const LogLine& l : world->log().lines()) out.push_back(l.text);
    return out;
  }
  bool logged(const std::string& line) { return world->log().contains(line); }
  int count(const std::string& line) { return world->log().count(line); }

  Object* overlay = nullptr;
  AdsManager* ads = nullptr;
};

// Only floor 0 is made to fail; the test relies on the requests at floors 1 and 2 being filled.
class AdsManagerBannersFail : public AdsManagerTest {
 protected:
  AdsManagerBannersFail() : AdsManagerTest("banner:0=fail") {}
};
// A rule without a floor number applies to the format as a whole, so floors 0, 1 and 2 fail alike.
class AdsManagerInterstitialFails : public AdsManagerTest {
 protected:
  AdsManagerInterstitialFails() : AdsManagerTest("interstitial=fail") {}
};
class AdsManagerRectFails : public AdsManagerTest {
 protected:
  AdsManagerRectFails() : AdsManagerTest("rect=fail") {}
};
// With floors 0 and 1 failing and floor 2 left to fill, one test can cover both the fallback and
// the reward.
class AdsManagerRewardedFails : public AdsManagerTest {
 protected:
  AdsManagerRewardedFails() : AdsManagerTest("rewarded:0=fail,rewarded:1=fail") {}
};

// The identifiers and the instance must be in place as soon as the component is added: the test
// neither initialises the manager nor runs a frame before checking them.
TEST_F(AdsManagerTest, CreationFillsTestIdentifiersAndSetsTheSharedInstance) {
  EXPECT_EQ(AdsManager::Instance.get(), ads);
  EXPECT_TRUE(ads->remoteSettings);
  EXPECT_TRUE(ads->object().survivesSceneLoads());
  EXPECT_EQ(ads->adIds.BannerAdIds, std::vector<std::string>(3, AdNetwork::kTestBannerAndroid));
  EXPECT_EQ(ads->adIds.RectBannerAdIds, std::vector<std::string>(3, AdNetwork::kTestBannerAndroid));
  EXPECT_EQ(ads->adIds.InterstitialAdIds,
            std::vector<std::string>(3, AdNetwork::kTestInterstitialAndroid));
  EXPECT_EQ(ads->adIds.RewardedAdIDs, std::vector<std::string>(3, AdNetwork::kTestRewardedAndroid));
  EXPECT_EQ(ads->adIds.AppOpenIds, std::vector<std::string>(3, AdNetwork::kTestAppOpenAndroid));

  AdsManager& later = world->createObject("Second").addComponent<AdsManager>();
  EXPECT_EQ(AdsManager::Instance.get(), ads) << "a later manager never becomes the instance";
  EXPECT_TRUE(later.isActiveAndEnabled()) << "and is not destroyed";
  EXPECT_FALSE(later.object().survivesSceneLoads()) << "it stays with its own scene";

  world->destroy(ads->object());
  frames(1);
  // The second manager is still alive here, so a null result shows that it does not take over from
  // the destroyed one.
  EXPECT_EQ(AdsManager::Get(), nullptr);
}

TEST_F(AdsManagerTest, MissingInstanceIsSkippedWithALogLine) {
  world->destroy(ads->object());
  frames(1);
  AdsManager* m = AdsManager::Get("ShowBanner");
  EXPECT_EQ(m, nullptr);
  EXPECT_TRUE(logged("AdsManager.Instance missing: ShowBanner skipped"));
  // `showLogs` was set on the manager that is now gone; without an instance the text must not
  // reach the world's log.
  EasyLog::Log("nobody hears this");
  EXPECT_FALSE(logged("nobody hears this"));
}

TEST_F(AdsManagerTest, InitialisationLoadsEveryFormatButRewarded) {
  initialise();
  EXPECT_TRUE(ads->isAdMobInitialized);
  // The smart and the standard banner log the same text, hence two lines from one initialisation.
  EXPECT_EQ(count("Requesting Smart Banner at floor0"), 2);
  EXPECT_TRUE(logged("Requesting Rect Banner at Floor 0"));
  EXPECT_TRUE(logged("Rect Banner loaded at Floor 0"));
  EXPECT_TRUE(logged("Interstitial Ad Loaded at floor 0"));
  EXPECT_TRUE(ads->rectBannerLoaded());
  EXPECT_TRUE(ads->intersitialAdObject);
  EXPECT_EQ(floorsRequested(AdFormat::Rewarded), std::vector<int>{});
  EXPECT_EQ(ads->smallBannerAdObject->size(), AdSize::SmartBanner);
  EXPECT_EQ(ads->cornerSmallBannerAdObject->size(), AdSize::Banner);
  EXPECT_EQ(ads->RectBannerAdObject->size(), AdSize::MediumRectangle);
  EXPECT_FALSE(ads->cornerSmallBannerAdObject->visible()) << "hidden at once";
}

TEST_F(AdsManagerBannersFail, BothBannersFailingAtFloorZeroShareOneIndex) {
  initialise();
  settle();
  // The smart banner's failure moves the shared index to 1, the standard one's to 2.
  EXPECT_EQ(count("Smart Banner failed to load at Floor 0"), 1);
  // This line comes from the standard banner, whose request was for floor 0: the message reads the
  // shared index, already moved to 1. The request record below shows floor 1 asked for once, and
  // that request filled.
  EXPECT_EQ(count("Smart Banner failed to load at Floor 1"), 1);
  EXPECT_EQ(count("Requesting Smart Banner at floor1"), 1);
  EXPECT_EQ(count("Requesting Smart Banner at floor2"), 1);
  EXPECT_EQ(floorsRequested(AdFormat::Banner), (std::vector<int>{0, 0, 1, 2}));
  EXPECT_EQ(ads->bannerFloorId, 2);
  EXPECT_EQ(ads->cornerSmallBannerAdObject->unitId(), ads->adIds.BannerAdIds[2]);
  EXPECT_TRUE(ads->cornerSmallBannerAdObject->loaded());
  EXPECT_FALSE(logged("Smart Banner Ad not available!"));
}

TEST_F(AdsManagerTest, BannerFailingAtEveryFloorGivesUp) {
  std::string error;
  // Replacing the fixture's rules here is early enough, because nothing is requested before
  // `initialise`.
  ASSERT_TRUE(network().applyFillRules("banner=fail", error));
  initialise();
  settle();
  EXPECT_EQ(ads->bannerFloorId, 2);
  EXPECT_EQ(count("Smart Banner Ad not available!"), 2);  // one per kind, both at floor 2
  // Both kinds ask at floor 0; the first failure moves the index to 1 and the second to 2, each
  // with one request. The next two failures find the index at 2 and give up, which makes 2 + 1 + 1
  // = 4 requests instead of three for each kind.
  EXPECT_EQ(floorsRequested(AdFormat::Banner).size(), 4u);
}

TEST_F(AdsManagerInterstitialFails, ThreeFailedLoadsThenNoRequestUntilAsked) {
  initialise();
  // Three loads need only three rounds; the longer wait would bring a fourth, unasked request to
  // light.
  settle(6);
  EXPECT_EQ(floorsRequested(AdFormat::Interstitial), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(logged("Interstitial Ad failed to load at floor 0, requesting again."));
  EXPECT_TRUE(logged("Interstitial Ad failed to load at floor 1, requesting again."));
  EXPECT_EQ(count("Interstitial Ad failed to load."), 1);
  EXPECT_EQ(ads->intersitialFloorId, 2);

  // Asking for an ad when none is loaded sends one new request. The index was left at 2, so that
  // request goes to the last floor and does not start again from 0.
  ads->ShowInterstatialCoroutine();
  EXPECT_TRUE(logged("Intersitial ad not loaded."));
  settle();
  EXPECT_EQ(floorsRequested(AdFormat::Interstitial), (std::vector<int>{0, 1, 2, 2}));
  EXPECT_EQ(count("Interstitial Ad failed to load."), 2);
}

TEST_F(AdsManagerTest, InterstitialLoadInFlightIsNotRequestedTwice) {
  ads->InitializeAds();
  // Stops between the initialisation answer and the first load's answer, which works only while
  // the load latency is longer than 0.05 s.
  runFor(network().settings.initLatency + 0.05f);
  ads->ShowInterstatialCoroutine();  // the first load has not answered yet
  EXPECT_TRUE(logged("Intersitial ad not loaded."));
  settle();
  EXPECT_EQ(floorsRequested(AdFormat::Interstitial), std::vector<int>{0});
  EXPECT_TRUE(ads->intersitialAdObject);
}

TEST_F(AdsManagerTest, RectangleRequestedOnceWhileInFlight) {
  ads->InitializeAds();
  runFor(network().settings.initLatency + 0.05f);
  ASSERT_TRUE(ads->isAdMobInitialized);
  ASSERT_TRUE(ads->loadRequestSent());
  ads->ShowRectBanner();
  ads->ShowRectBanner(AdPosition::Bottom);
  // Both calls report that nothing is loaded, yet the request sent by initialisation remains the
  // only one.
  EXPECT_EQ(count("Rect Banner not loaded."), 2);
  EXPECT_EQ(count("Requesting Rect Banner at Floor 0"), 1);
  settle();
  EXPECT_EQ(floorsRequested(AdFormat::Rect), std::vector<int>{0});

  ads->ShowRectBanner();
  EXPECT_TRUE(logged("Show Rect Banner."));
  EXPECT_TRUE(ads->isRectBannerShowing);
  ASSERT_NE(ads->RectBannerAdObject->view(), nullptr);
  EXPECT_TRUE(ads->RectBannerAdObject->view()->activeInHierarchy());
  ads->HideRectBanner();
  EXPECT_TRUE(logged("Hide Rect Banner."));
  EXPECT_FALSE(ads->RectBannerAdObject->view()->activeInHierarchy());
  EXPECT_FALSE(ads->isRectBannerShowing);
}

TEST_F(AdsManagerRectFails, RectangleWaterfallDestroysFailedViewsAndStopsForGood) {
  initialise();
  // The shared pointer keeps this view readable after the manager has put another in its place.
  std::shared_ptr<BannerView> first = ads->RectBannerAdObject;
  settle(5);
  EXPECT_EQ(floorsRequested(AdFormat::Rect), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(logged("Rect Banner failed to load at Floor 2"));
  EXPECT_TRUE(logged("Rect Banner Ad not available!"));
  EXPECT_TRUE(first->destroyed()) << "a failed rectangle is destroyed before its replacement";
  EXPECT_FALSE(ads->RectBannerAdObject->destroyed());
  // The mark stays set after the last failure, and the show below sends nothing; an interstitial
  // in the same position would be requested again.
  EXPECT_TRUE(ads->loadRequestSent());
  ads->ShowRectBanner();
  settle();
  EXPECT_TRUE(logged("Rect Banner not loaded."));
  EXPECT_EQ(floorsRequested(AdFormat::Rect).size(), 3u) << "never requested again";
}

TEST_F(AdsManagerTest, CallsBeforeInitialisationAreRefused) {
  ads->ShowInterstatialCoroutine();
  ads->ShowBanner();
  ads->ShowBanner(AdPosition::Top);
  ads->ShowSmartBanner();
  ads->ShowRectBanner();
  ads->ShowRewardedAd();
  ads->LoadInterstitial();
  // A routine started by a refused call would have these frames to show itself in the checks
  // below.
  frames(5);
  // The whole log is compared, so order and number count: seven calls leave six lines, which means
  // that at least one is refused in silence. The banner message says TopRight even for the call
  // that asked for Top.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "Admob not initialzied.",
                         "Show TopRight Banner : Admob not initialzied.",
                         "Show TopRight Banner : Admob not initialzied.",
                         "Show Smart Banner : Admob not initialzied.",
                         "Rect Banner : Admob not initialzied.",
                         "Admob not initialzied.",
                     }));
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(ads->isInterstitialCalled);
  EXPECT_FALSE(ads->isBannerShowing);
  EXPECT_TRUE(network().loads().empty());
}

TEST_F(AdsManagerTest, RemoteSettingsOffBlocksInterstitials) {
  initialise();
  // Switched off only after the ads have loaded, so the refusal cannot come from a missing ad.
  ads->remoteSettings = false;
  ads->ShowInterstatialCoroutine();
  EXPECT_TRUE(logged("Ad blocked from remote settings."));
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(AdsManagerTest, WithLogsOffOnlyThePositionLinesAreWritten) {
  ads->showLogs = false;
  initialise();
  ads->ShowBanner();
  ads->ShowBanner(AdPosition::Top);
  ads->HideBanner();
  ads->ShowSmartBanner();
  ads->ShowSmartBanner(AdPosition::TopRight);
  ads->HideSmartBanner();
  ads->ShowRectBanner();
  ads->HideRectBanner();
  ads->ShowInterstatialCoroutine();
  ads->ShowRewardedAd();
  // Eight seconds outlast the interstitial routine, which ends after 6 s at the latest, so a line
  // written late would be caught as well.
  runFor(8);
  // Only the two shows that were given a position write a line; those without an argument add
  // none.
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"the postition is Top", "the postition is TopRight"}));
}

TEST_F(AdsManagerTest, BannerShowAndHide) {
  initialise();
  ads->ShowBanner(AdPosition::Bottom);
  EXPECT_TRUE(logged("the postition is Bottom"));
  EXPECT_TRUE(ads->isBannerShowing);
  BannerView& standard = *ads->cornerSmallBannerAdObject;
  EXPECT_TRUE(standard.visible());
  EXPECT_EQ(standard.position(), AdPosition::Bottom);
  ads->HideBanner();
  EXPECT_TRUE(logged("Hide topright Banner Ad"));
  EXPECT_FALSE(standard.visible());
  EXPECT_FALSE(ads->isBannerShowing);

  // Without an argument the banner moves to Top; it does not keep the Bottom of the earlier call.
  ads->ShowBanner();
  EXPECT_EQ(standard.position(), AdPosition::Top);
  ads->ShowSmartBanner();
  EXPECT_TRUE(ads->smallBannerAdObject->visible());
  ads->HideSmartBanner();
  EXPECT_TRUE(logged("Hide Smart Banner Ad"));
  EXPECT_FALSE(ads->smallBannerAdObject->visible());
  EXPECT_FALSE(standard.visible()) << "hides the standard banner too";
  EXPECT_FALSE(ads->isBannerShowing);
}

// Frames of 1/60 s; the routine's steps are 0.2 s of real time apart.
TEST_F(AdsManagerTest, InterstitialRoutineTimelineRunsInRealTime) {
  initialise();
  ASSERT_TRUE(ads->intersitialAdObject);
  // Both banners are put up first, so that the checks below can see the interstitial take them
  // down.
  ads->ShowRectBanner();
  ads->ShowBanner(AdPosition::Top);
  world->setTimeScale(0);  // a paused game
  ads->ShowInterstatialCoroutine();
  EXPECT_TRUE(logged("Intersitial ad showing"));
  EXPECT_FALSE(ads->isRectBannerShowing);
  EXPECT_FALSE(ads->isBannerShowing);
  EXPECT_TRUE(overlay->activeSelf()) << "the overlay shows at once";
  EXPECT_FLOAT_EQ(ads->countTime, 0.1f);

  // Step n falls at (n - 1) x 0.2 s, which puts the 15th at 14 x 0.2 = 2.8 s. The checks bracket
  // it at 2.75 s and 2.85 s.
  runFor(2.8f - 0.05f);
  EXPECT_EQ(world->find("AdInterstitial"), nullptr);
  runFor(0.1f);
  EXPECT_NE(world->find("AdInterstitial"), nullptr) << "shown at the 15th step, 2.8 s";
  EXPECT_TRUE(ads->isInterstitialCalled);
  // With 2.85 s already run, this stops at 5.5 s, shortly before the 29th step at 28 x 0.2 = 5.6
  // s.
  runFor(5.6f - 2.9f - 0.05f);
  EXPECT_TRUE(overlay->activeSelf());
  runFor(0.1f);
  EXPECT_FALSE(overlay->activeSelf()) << "removed at the 29th step, 5.6 s";
  EXPECT_FLOAT_EQ(ads->countTime, 0);
  EXPECT_TRUE(ads->isInterstitialCalled) << "cleared in scaled time, which stands still";
  world->setTimeScale(1);
  // The delay that clears the flag can only run now that the time scale is 1 again, and it must be
  // over within 2.1 s.
  runFor(2.1f);
  EXPECT_FALSE(ads->isInterstitialCalled);
}

TEST_F(AdsManagerTest, InterstitialRoutineWithoutAnAdEndsAtTheThirtyFirstStep) {
  initialise();
  ads->ShowInterstatialCoroutine();
  // The ad is taken away after the call, because asking with none loaded would only report that
  // and request one.
  ads->intersitialAdObject.reset();
  // The 31st step falls at 30 x 0.2 = 6 s, and the overlay is checked at 5.95 s and 6.05 s.
  runFor(6.0f - 0.05f);
  EXPECT_TRUE(overlay->activeSelf());
  runFor(0.1f);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(world->find("AdInterstitial"), nullptr);
}

TEST_F(AdsManagerTest, ClosingTheInterstitialLoadsTheNextAtTheSameFloor) {
  initialise();
  // Only the index changes; the ad already loaded came from floor 0. The record therefore reads 0,
  // then 1 for the replacement.
  ads->intersitialFloorId = 1;  // as after one failure
  ads->ShowInterstatialCoroutine();
  // Runs past the 2.8 s at which the ad appears, so that its close button exists.
  runFor(3.0f);
  Object* shown = world->find("AdInterstitial/Close");
  ASSERT_NE(shown, nullptr);
  PointerEvents::of(*world).queueClick(*shown);
  frames(1);
  EXPECT_TRUE(logged("Interstitial Ad closed."));
  settle();
  EXPECT_TRUE(logged("Interstitial Ad Loaded at floor 1"));
  EXPECT_EQ(floorsRequested(AdFormat::Interstitial), (std::vector<int>{0, 1}));
}

TEST_F(AdsManagerRewardedFails, RewardedWaterfallAndReward) {
  initialise();
  // Initialisation loads no rewarded ad, so this first show can only send the request that starts
  // the run through the floors.
  ads->ShowRewardedAd([] {});
  EXPECT_TRUE(logged("Rewarded Ads not available."));
  EXPECT_TRUE(logged("Requesting rewarded ad at floor 0"));
  settle(4);
  EXPECT_TRUE(logged("Rewarded Ad failed to load at floor 0. Reason: No fill."));
  EXPECT_TRUE(logged("Rewarded Ad failed to load at floor 1. Reason: No fill."));
  EXPECT_TRUE(logged("Rewarded ad loaded at floor 2"));
  ASSERT_TRUE(ads->IsRewardedAdLoaded());

  int rewards = 0;
  ads->ShowRewardedAd([&] { ++rewards; });
  EXPECT_TRUE(ads->isRewardedCalled);
  EXPECT_FALSE(ads->IsRewardedAdLoaded());
  runFor(2.6f);
  EXPECT_FALSE(ads->isRewardedCalled);
  runFor(network().settings.fullScreenSeconds);
  EXPECT_TRUE(logged("Reward awarded."));
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(logged("Rewarded video ad closed"));
  // Floor 2 is asked for once on the way down and once for the replacement after the show: the
  // manager stays at the floor that filled.
  EXPECT_EQ(count("Requesting rewarded ad at floor 2"), 2);

  settle();
  ads->ShowRewardedAd();
  runFor(network().settings.fullScreenSeconds + 0.1f);
  EXPECT_EQ(count("Reward awarded."), 2);
  EXPECT_EQ(rewards, 1) << "the plain show calls no listener";
  // Called directly, the handler still reaches the listener from the earlier show, since the plain
  // show in between did not clear it; the count goes from 1 to 2.
  ads->HandleUserEarnedReward(nullptr, AdReward{});
  EXPECT_TRUE(logged("Rewarded video ad completed, giving reward."));
  EXPECT_EQ(rewards, 2);
}

TEST_F(AdsManagerTest, RewardedNotAvailableAtAnyFloor) {
  std::string error;
  ASSERT_TRUE(network().applyFillRules("rewarded=fail", error));
  initialise();
  ads->LoadRewarded();
  settle(4);
  EXPECT_TRUE(logged("Rewarded ad not available: No fill."));
  // Each floor is asked once and the run ends at the last, although the wait leaves room for a
  // fourth load.
  EXPECT_EQ(floorsRequested(AdFormat::Rewarded), (std::vector<int>{0, 1, 2}));
}

TEST_F(AdsManagerTest, ManagerDestroyedWithLoadsInFlightIsNotCalledBack) {
  initialise();
  ads->LoadRewarded();
  // The request is still open at this point, so its answer falls due during `settle`, when the
  // manager is already gone.
  world->destroy(ads->object());
  settle();
  EXPECT_FALSE(logged("Rewarded ad loaded at floor 0"));
}

}  // namespace
}  // namespace mc::test
