/*
 * Drives AdNetwork through a test world: a network is initialised, ads are requested with a
 * callback or an event, and simulated time is run past the configured latency before the result is
 * checked. Loads go through the fill rules, and a filled one yields a banner, interstitial or
 * rewarded ad whose objects are then looked up in the world by name. Latencies and full-screen
 * times are read from the network's settings, so most waits follow those values. The last test
 * rebuilds the world around different settings files.
 */
#include "platform/services/ad_network.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/services/ad_view.h"
#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/rewarded_ad.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

// Every test asks for the network through the current world, never through a stored reference, so
// network() stays right after a test replaces the world.
class AdNetworkTest : public WorldTest {
 protected:
  AdNetwork& network() { return AdNetwork::of(*world); }
  // Loads made before this has run fail, so tests that need a filled ad call it first. A failed
  // ASSERT here leaves this helper only; the calling test carries on.
  void initialise() {
    network().initialize({});
    runFor(network().settings.initLatency + 0.05f);
    ASSERT_TRUE(network().initialized());
  }
  // Returns null when the load does not fill. The callback writes to a local by reference, so time
  // must run past the latency before the function returns.
  std::shared_ptr<InterstitialAd> loadInterstitial(int floor = 0) {
    std::shared_ptr<InterstitialAd> loaded;
    network().loadInterstitial(
        AdNetwork::kTestInterstitialAndroid, {floor},
        [&](std::shared_ptr<InterstitialAd> ad, const AdError*) { loaded = std::move(ad); });
    runFor(network().settings.loadLatency + 0.05f);
    return loaded;
  }
};

TEST_F(AdNetworkTest, CallbacksComeOnTheMainLoopAfterTheLatencyInRealTime) {
  world->setTimeScale(0);  // real time runs on while the game is paused
  bool done = false;
  network().initialize([&] { done = true; });
  EXPECT_FALSE(done) << "never inside the call";
  // Stops 0.05 s short of the latency; the 0.1 s that follow end 0.05 s beyond it, so the answer
  // is pinned to that window.
  runFor(network().settings.initLatency - 0.05f);
  EXPECT_FALSE(done);
  runFor(0.1f);
  EXPECT_TRUE(done);
  // Once initialised, a later call is answered on the next pass; one without a callback is fine.
  bool again = false;
  network().initialize({});
  network().initialize([&] { again = true; });
  EXPECT_FALSE(again);
  frames(1);
  EXPECT_TRUE(again);

  int answers = 0;
  // The error is copied inside the callback. Afterwards the pointer is only compared with null, so
  // the test does not depend on how long the error object lives.
  const AdError* seen = nullptr;
  AdError copy;
  network().loadInterstitial("", {0},
                             [&](const std::shared_ptr<InterstitialAd>& ad, const AdError* e) {
                               ++answers;
                               EXPECT_EQ(ad, nullptr);
                               seen = e;
                               if (e) copy = *e;
                             });
  runFor(network().settings.loadLatency + 0.05f);
  EXPECT_EQ(answers, 1);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(copy.cause, "Invalid request.") << "an empty identifier never fills";
}

TEST_F(AdNetworkTest, LoadsFollowTheFillRulesPerFloor) {
  std::string error;
  ASSERT_TRUE(network().applyFillRules("rewarded:1=fail", error));
  initialise();
  std::vector<std::string> results;
  // All three requests are made before any time runs, so the results also show that answers come
  // in the order of the requests. The rule names floor 1 alone, and floors 0 and 2 still fill.
  for (int floor : {0, 1, 2})
    network().loadRewarded(AdNetwork::kTestRewardedAndroid, {floor},
                           [&](const std::shared_ptr<RewardedAd>& ad, const AdError* e) {
                             results.push_back(ad ? "ad" : e->cause);
                           });
  runFor(network().settings.loadLatency + 0.05f);
  EXPECT_EQ(results, (std::vector<std::string>{"ad", "No fill.", "ad"}));
  // The network records refused requests as well as filled ones, in request order, so index 1 is
  // the load for floor 1.
  ASSERT_EQ(network().loads().size(), 3u);
  EXPECT_EQ(network().loads()[1].floor, 1);
  EXPECT_FALSE(network().loads()[1].filled);
}

TEST_F(AdNetworkTest, LoadBeforeInitialisationFails) {
  std::string cause;
  // The identifier and floor are the ones that fill elsewhere, so the missing initialisation is
  // what fails here. The callback still comes, with a cause different from that of a refused fill.
  network().loadInterstitial(AdNetwork::kTestInterstitialAndroid, {0},
                             [&](const std::shared_ptr<InterstitialAd>&, const AdError* e) {
                               cause = e ? e->cause : "filled";
                             });
  runFor(1);
  EXPECT_EQ(cause, "Internal error.");
}

TEST_F(AdNetworkTest, BannerShowsAtItsPositionOnceLoadedAndShown) {
  initialise();
  auto banner =
      network().createBanner(AdNetwork::kTestBannerAndroid, AdSize::Banner, AdPosition::Bottom);
  int loaded = 0;
  banner->onAdLoaded = [&] { ++loaded; };
  // hide() comes while the load is still pending and no view exists yet. The banner has to
  // remember it and create the view inactive when the load ends.
  banner->load({0});
  banner->hide();
  EXPECT_EQ(banner->view(), nullptr);
  runFor(network().settings.loadLatency + 0.05f);
  EXPECT_EQ(loaded, 1);
  ASSERT_NE(banner->view(), nullptr);
  Object& view = *banner->view();
  EXPECT_EQ(view.name(), "AdBanner");
  EXPECT_FALSE(view.activeInHierarchy()) << "hidden right after the load request";
  EXPECT_TRUE(view.survivesSceneLoads());

  // The reference taken above stays in use from here, so moving and showing must act on the
  // existing view and not build another.
  banner->setPosition(AdPosition::TopRight);
  banner->show();
  EXPECT_TRUE(view.activeInHierarchy());
  EXPECT_FLOAT_EQ(view.transform().position().x, 1);
  EXPECT_FLOAT_EQ(view.transform().position().y, 1);

  banner->destroy();
  frames(1);
  EXPECT_EQ(banner->view(), nullptr);
  EXPECT_EQ(world->find("AdBanner"), nullptr);
}

TEST_F(AdNetworkTest, DestroyedOrDroppedBannerGetsNoEvents) {
  initialise();
  int events = 0;
  // Two ways to lose a banner with a load in flight: an explicit destroy() with the handle still
  // held, and a handle that goes out of scope. If the pending load kept the second banner alive
  // and reported to it, events would become 1.
  auto destroyed = network().createBanner("x", AdSize::Banner, AdPosition::Top);
  destroyed->onAdLoaded = [&] { ++events; };
  destroyed->load({0});
  destroyed->destroy();
  {
    auto dropped = network().createBanner("y", AdSize::MediumRectangle, AdPosition::Top);
    dropped->onAdLoaded = [&] { ++events; };
    dropped->load({0});
  }
  runFor(1);
  EXPECT_EQ(events, 0);
}

TEST_F(AdNetworkTest, InterstitialCoversTheScreenUntilItsCloseButton) {
  initialise();
  auto ad = loadInterstitial();
  ASSERT_TRUE(ad);
  int closed = 0;
  ad->onAdFullScreenContentClosed = [&] { ++closed; };
  EXPECT_TRUE(ad->canShowAd());
  ad->show();
  EXPECT_FALSE(ad->canShowAd()) << "an ad shows once";
  Object* close = world->find("AdInterstitial/Close");
  ASSERT_NE(close, nullptr);
  ASSERT_NE(close->getComponent<Button>(), nullptr);
  // The click is only queued here; the next frame delivers it, and the closed event arrives within
  // that same frame.
  PointerEvents::of(*world).queueClick(*close);
  frames(1);
  EXPECT_EQ(closed, 1);
  frames(1);
  EXPECT_EQ(world->find("AdInterstitial"), nullptr);
  // Runs beyond the time at which the ad would have closed itself. A timer still acting on the
  // closed ad would raise the count to 2.
  runFor(network().settings.fullScreenSeconds + 1);
  EXPECT_EQ(closed, 1) << "the timer of a closed ad does nothing";
}

TEST_F(AdNetworkTest, InterstitialClosesItselfAfterItsTimeInRealTime) {
  initialise();
  auto ad = loadInterstitial();
  ASSERT_TRUE(ad);
  int closed = 0;
  ad->onAdFullScreenContentClosed = [&] { ++closed; };
  world->setTimeScale(0);
  ad->show();
  ad.reset();  // the client keeps an ad on screen alive
  // Looks 0.1 s before the end and then 0.1 s after it. The time scale is 0, so a timer on game
  // time would never get there.
  runFor(network().settings.fullScreenSeconds - 0.1f);
  EXPECT_EQ(closed, 0);
  EXPECT_NE(world->find("AdInterstitial"), nullptr);
  runFor(0.2f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(world->find("AdInterstitial"), nullptr);
}

TEST_F(AdNetworkTest, RewardedGivesItsRewardOnlyWhenRunToTheEnd) {
  initialise();
  // The first pass lets the ad run out, the second closes it after one frame. The vector records
  // the sequence as well as the events: the reward must come before the closed event, and an early
  // close gives no reward at all.
  for (bool closeEarly : {false, true}) {
    std::shared_ptr<RewardedAd> ad;
    network().loadRewarded(AdNetwork::kTestRewardedAndroid, {0},
                           [&](const std::shared_ptr<RewardedAd>& a, const AdError*) { ad = a; });
    runFor(network().settings.loadLatency + 0.05f);
    ASSERT_TRUE(ad);
    std::vector<std::string> order;
    ad->onAdFullScreenContentClosed = [&] { order.push_back("closed"); };
    ad->show([&](const AdReward&) { order.push_back("reward"); });
    if (closeEarly) {
      frames(1);
      PointerEvents::of(*world).queueClick(*world->find("AdRewarded/Close"));
      frames(1);
      EXPECT_EQ(order, (std::vector<std::string>{"closed"}));
    } else {
      runFor(network().settings.fullScreenSeconds + 0.1f);
      EXPECT_EQ(order, (std::vector<std::string>{"reward", "closed"}));
    }
  }
}

TEST_F(AdNetworkTest, SettingsFileInTheDataDirectory) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("mc-ad-network-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of its statement, so the text is on disk before the new
  // world exists. The old world is destroyed first. The pointer returned belongs to the new
  // world's network, so use the latest one and drop those from earlier calls.
  auto make = [&](const std::string& text) {
    std::ofstream(dir / AdNetwork::kSettingsFile) << text;
    world.reset();
    WorldSettings settings;
    settings.dataDir = dir.string();
    world = std::make_unique<World>(settings);
    return &network();
  };
  AdNetwork* n = make(R"({"fill": "rect:0=fail", "loadLatency": 1.5})");
  EXPECT_FALSE(n->rules().fills(AdFormat::Rect, 0));
  EXPECT_FLOAT_EQ(n->settings.loadLatency, 1.5f);
  EXPECT_TRUE(world->log().lines().empty());

  n = make(R"({"fill": "rect:0=fail", "loadLatency": -1})");
  EXPECT_TRUE(n->rules().fills(AdFormat::Rect, 0)) << "a bad file is ignored as a whole";
  // The previous file set 1.5, so 0.5 shows the default is back and nothing came over from the
  // earlier world.
  EXPECT_FLOAT_EQ(n->settings.loadLatency, 0.5f);
  EXPECT_TRUE(
      world->log().contains("ads.json: json.loadLatency: expected a number of seconds, 0 or more"));

  n = make(R"({"fill": "rect:9=fail"})");
  ASSERT_EQ(world->log().lines().size(), 1u);
  // rfind with position 0 matches at the start of the text only, which makes this a prefix test
  // that leaves the rest of the message free.
  EXPECT_EQ(world->log().lines()[0].text.rfind("ads.json: json.fill: fill rule", 0), 0u);

  // 1e39 fits a double but not a float, whose largest value is about 3.4e38; 1e309 is too large
  // even for a double; the third is no JSON at all. Each must leave the default in place and log
  // exactly one line.
  for (const char* bad : {R"({"initLatency": 1e39})", R"({"initLatency": 1e309})", "not json"}) {
    n = make(bad);
    EXPECT_FLOAT_EQ(n->settings.initLatency, AdNetwork::Settings{}.initLatency) << bad;
    ASSERT_EQ(world->log().lines().size(), 1u) << bad;
  }
  // This reads the log of the world made in the last pass of the loop, the one given text that is
  // not JSON.
  EXPECT_EQ(
      world->log().lines()[0].text.rfind("ads.json: (file): expected valid JSON (parse error", 0),
      0u);
  make("[1]");
  EXPECT_TRUE(world->log().contains("ads.json: json: expected a JSON object"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mc::test
