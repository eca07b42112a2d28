#include "frontend/start_imagecontroller.h"

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "frontend/frontend_scene.h"
#include "platform/ui/image.h"
#include "progress/progress_keys.h"

namespace mc::test {

namespace {

// Any stored value other than 1 is no consent: the panel waits and nothing advances.
TEST_F(FrontendScene, WithoutConsentTheStartSceneWaitsAtThePanel) {
  for (int stored : {0, 2, -1}) {
    StartImagecontroller::firstcount = 0;
    ProgressKeys::set(*world, ProgressKeys::GDPRConsentAd, stored);
    load("Start");
    runFor(10);
    EXPECT_EQ(scene(), "Start") << stored;
    EXPECT_TRUE(shown("PrivacyPanel"));
    EXPECT_FALSE(shown("StartImage"));
  }
  world->findObjectOfType<StartImagecontroller>()->On_PrivacyButton();
  EXPECT_TRUE(logged("Open URL: https://mechcity.example.com/privacy-policy"));
  EXPECT_TRUE(shown("PrivacyPanel"));
}

TEST_F(FrontendScene, AgreeStoresConsentAndRunsTheSplashOnce) {
  load("Start");
  frames(1);
  StartImagecontroller& splash = *world->findObjectOfType<StartImagecontroller>();
  splash.On_AgreeButton();
  splash.On_AgreeButton();
  EXPECT_EQ(ProgressKeys::get(*world, ProgressKeys::GDPRConsentAd), 1);
  EXPECT_FALSE(shown("PrivacyPanel"));
  Image* picture = named("StartImage").getComponent<Image>();
  EXPECT_TRUE(shown("StartImage"));
  EXPECT_EQ(picture->picture, "maker_logo");
  // The maker's picture for 2 s with the network started after 1 s, the title for 1 s.
  runFor(0.95f);
  EXPECT_FALSE(AdsManager::Instance->isAdMobInitialized);
  runFor(0.45f);  // the network answers after its own latency
  EXPECT_TRUE(AdsManager::Instance->isAdMobInitialized);
  runFor(0.5f);
  EXPECT_EQ(picture->picture, "maker_logo");
  runFor(0.1f);
  EXPECT_EQ(picture->picture, "game_title");
  runFor(0.95f);
  EXPECT_EQ(scene(), "Start");
  runFor(0.1f);
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_EQ(world->log().count("Interstitial Ad Loaded at floor 0"), 1);
}

// A later visit of the start scene in the same process goes straight to the menu.
TEST_F(FrontendScene, ASecondVisitGoesToTheMenuAtOnce) {
  ProgressKeys::set(*world, ProgressKeys::GDPRConsentAd, 1);
  load("Start");
  runFor(7.1f);
  ASSERT_EQ(scene(), "MainMenu");
  const int requests = world->log().count("Requesting Rect Banner at Floor 0");
  EXPECT_EQ(requests, 1);
  load("Start");
  frames(1);
  EXPECT_EQ(scene(), "MainMenu");
  runFor(8);
  EXPECT_EQ(world->log().count("Requesting Rect Banner at Floor 0"), requests);
}

}  // namespace

}  // namespace mc::test
