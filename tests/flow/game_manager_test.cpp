/*
 * Checks the timing of the level controller from the start of a level through pause, resume, home,
 * failure, success and quitting. Most tests call startPlay, trigger one request on the manager and
 * then look just before and just after the moment its delayed step is due. The time scale matters
 * throughout: runFor keeps producing frames while it is 0, yet steps that wait in game time, such
 * as a pending OnFail, stand still until it is 1 again. Panels are read through the dialogs
 * object, which the manager drives.
 */
#include "flow/game_manager.h"

#include "flow_fixture.h"
#include "platform/core/preference_store.h"
#include "platform/core/world.h"
#include "progress/progress_keys.h"

namespace mc::test {
namespace {

using GameManagerTest = FlowTest;

TEST_F(GameManagerTest, LevelRunsHalfASecondThenWaitsBehindThePlayButton) {
  // 0.45 s and 0.55 s lie on either side of the half-second stop.
  runFor(0.45f);
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_FALSE(shown(manager->PlayButton));
  runFor(0.1f);
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_TRUE(shown(manager->PlayButton));
  runFor(2);
  EXPECT_FLOAT_EQ(timeScale(), 0);

  manager->StartGame();
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_TRUE(manager->gamePlayed());
  EXPECT_TRUE(shown(dialogs->PauseBtn));
  EXPECT_TRUE(shown(dialogs->mobileControls));
  EXPECT_TRUE(shown(dialogs->GameControls));
  // Hiding the Play button is left to the button's own bindings.
  EXPECT_TRUE(shown(manager->PlayButton));
}

TEST_F(GameManagerTest, PausePanelOpensWhileTheWorldMovesAndTimeStopsAtSevenSeconds) {
  startPlay();
  manager->OnTapPause();
  // The panel is due between 0.03 s and 0.07 s after the tap, while the time scale is still 1.
  runFor(0.03f);
  EXPECT_FALSE(shown(dialogs->pausedPanel));
  runFor(0.04f);
  EXPECT_TRUE(shown(dialogs->pausedPanel));
  EXPECT_FALSE(shown(manager->Controls));
  EXPECT_FALSE(shown(dialogs->PauseBtn));
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_EQ(logged("level  OnTapPause"), 1);
  EXPECT_EQ(logged("Analytics: level_startedOnTapPause_0"), 1);
  EXPECT_EQ(logged("Analytics: logLevelStarted:OnTapPause:0"), 1);
  EXPECT_EQ(played("button_click"), 1);
  // Brings the total to 6.87 s, still short of the stop; the next 0.2 s reaches 7.07 s and passes
  // it.
  runFor(6.8f);
  EXPECT_FLOAT_EQ(timeScale(), 1);
  runFor(0.2f);
  EXPECT_FLOAT_EQ(timeScale(), 0);
}

TEST_F(GameManagerTest, ResumeBeforeTheSevenSecondStepLeavesTheGameRunning) {
  startPlay();
  manager->OnTapPause();
  runFor(1);
  manager->OnTapResume();
  // The stop was due 7 s after the pause. Resuming at 1 s and running to 11 s passes that moment,
  // so a stop left pending would show as a time scale of 0.
  runFor(10);
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_FALSE(shown(dialogs->pausedPanel));
  EXPECT_TRUE(shown(dialogs->PauseBtn));
}

TEST_F(GameManagerTest, ResumeClosesThePanelAfterThreeRealSecondsBehindTheOverlay) {
  startPlay();
  manager->OnTapPause();
  runFor(7.5f);
  // The rest only makes sense from a full pause, hence the assertion.
  ASSERT_FLOAT_EQ(timeScale(), 0);
  manager->OnTapResume();
  // Time runs again at once, although the overlay and the paused panel stay up until the wait ends
  // between 2.9 s and 3.1 s.
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_TRUE(shown(manager->Quality_loading));
  runFor(2.9f);
  EXPECT_TRUE(shown(manager->Quality_loading));
  EXPECT_TRUE(shown(dialogs->pausedPanel));
  runFor(0.2f);
  EXPECT_FALSE(shown(manager->Quality_loading));
  EXPECT_FALSE(shown(dialogs->pausedPanel));
  EXPECT_TRUE(shown(dialogs->GameControls));
  EXPECT_EQ(logged("Analytics: level_startedOnTapResume_0"), 1);
}

// The time scale is 0 for the whole wait, so a delay counted in game time would not end. The step
// must fall between 2.9 s and 3.1 s and leave the world stopped.
TEST_F(GameManagerTest, HomeFromAFullPauseWaitsInRealTimeWithTheWorldStopped) {
  startPlay();
  manager->OnTapPause();
  runFor(7.5f);
  manager->OnTapMain_Pause();
  EXPECT_TRUE(shown(manager->Quality_loading));
  runFor(2.9f);
  EXPECT_EQ(logged("Analytics: level_startedOnTapMain_0"), 0);
  runFor(0.2f);
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_EQ(played("button_click"), 2);  // the pause panel, then Btn_Main
  EXPECT_EQ(logged("Analytics: logLevelStarted:OnTapMain:0"), 1);
}

TEST_F(GameManagerTest, EachFailureRequestRunsButOnlyOnePanelAndSoundAppear) {
  world->prefs().setInt("selected level", 3);
  startPlay();
  // Two requests, due at 2 s and 5 s. The first puts up the overlay and then the panel; the second
  // finds the level decided, so by 5.15 s the overlay is gone again and the sound and the report
  // still count one.
  manager->OnFailAfter(2);
  manager->OnFailAfter(5);
  runFor(2.05f);
  EXPECT_TRUE(shown(manager->Quality_loading));
  EXPECT_FALSE(shown(dialogs->failedPanel));
  runFor(0.1f);
  EXPECT_TRUE(shown(dialogs->failedPanel));
  EXPECT_FALSE(shown(manager->Quality_loading));
  EXPECT_FLOAT_EQ(timeScale(), 1);
  runFor(3);
  EXPECT_TRUE(shown(dialogs->failedPanel));
  EXPECT_FALSE(shown(manager->Quality_loading));
  EXPECT_EQ(played("level_fail"), 1);
  EXPECT_EQ(logged("Analytics: level_failed_Fail_3"), 1);
}

// The failure is due at 2 s, but the success requested at 1 s stops time before that, so OnFail
// stays pending through the 5 s that follow.
TEST_F(GameManagerTest, AFailureDueAfterASuccessOnlyRunsOnceTimeRunsAgain) {
  startPlay();
  manager->OnFailAfter(2);
  runFor(1);
  manager->OnSuccess();
  runFor(5);
  EXPECT_TRUE(shown(dialogs->successPanel));
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_TRUE(manager->isInvoking("OnFail"));
  world->setTimeScale(1);
  // At most one second of the failure's wait is left, so 1.2 s covers it as well as the short
  // delayed step that lowers the overlay.
  runFor(1.2f);
  EXPECT_FALSE(manager->isInvoking("OnFail"));
  EXPECT_FALSE(shown(dialogs->failedPanel));
  EXPECT_FALSE(shown(manager->Quality_loading));
  EXPECT_EQ(played("level_fail"), 0);
}

TEST_F(GameManagerTest, QuittingDuringPlayStoresTheInventoryFlag) {
  startPlay();
  world->quit();
  // Quitting in the middle of play leaves the flag at 1, whereas a success or a time-up resets it
  // to 0.
  EXPECT_EQ(world->prefs().getInt("InventoryStoredToLoad"), 1);
}

TEST_F(GameManagerTest, TheFlowGoesOnWithoutAnAdManager) {
  startPlay();
  manager->OnTapPause();
  runFor(7.5f);
  EXPECT_TRUE(shown(dialogs->pausedPanel));
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_EQ(logged("AdsManager.Instance missing: ShowInterstatialCoroutine skipped"), 1);
  EXPECT_EQ(logged("AdsManager.Instance missing: ShowBanner skipped"), 2);  // start and pause
}

TEST_F(GameManagerTest, ClosingTheAlternativePanelBringsPlayBack) {
  startPlay();
  manager->CAdd = world->createObject("CAdd");
  manager->obj1 = world->createObject("Robot");
  // Hides the controls and stops time by hand, so that closing the panel has something to restore.
  dialogs->ClearUI();
  world->setTimeScale(0);
  manager->closeCAdds();
  EXPECT_FALSE(shown(manager->CAdd));
  EXPECT_TRUE(shown(dialogs->mobileControls));
  EXPECT_TRUE(shown(dialogs->PauseBtn));
  EXPECT_FLOAT_EQ(timeScale(), 1);
}

}  // namespace
}  // namespace mc::test
