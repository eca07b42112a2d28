/*
 * Exercises the end-of-level dialogs and their buttons against a small gameplay world. Dia_Success
 * and Dia_Failed raise the Quality_loading overlay first and settle the outcome in a delayed step
 * about a tenth of a second later, so the tests let time run before looking at panels, progress
 * keys, sounds and log lines. Dia_TimesUp is checked without any wait. Stored values are written
 * before startPlay, and MainMenu::adsalternative is compared with its earlier value, since it is
 * static and may hold either state when a test begins.
 */
#include "flow/game_dialogs.h"

#include "flow_fixture.h"
#include "frontend/main_menu.h"
#include "platform/core/preference_store.h"
#include "platform/core/world.h"

namespace mc::test {
namespace {

using GameDialogsTest = FlowTest;

// Stored progress before a success and what it must be afterwards. The selected level goes up by
// one, and LevelLocked rises to that number only if it was lower: 3 with lock 0 gives 4 and 4,
// while 2 with lock 5 gives 3 and keeps 5. The log line carries the new level number, not the one
// just played.
struct SuccessCase {
  int selected, locked;
  int expectSelected, expectLocked;
  const char* completedLine;
};

class SuccessProgressTest : public FlowTest, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(SuccessProgressTest, SuccessMovesTheProgressKeysAndReportsTheNextLevel) {
  const SuccessCase& c = GetParam();
  world->prefs().setInt("selected level", c.selected);
  world->prefs().setInt("LevelLocked", c.locked);
  // Starts at 1 so that the reset to 0 by the success can be seen.
  world->prefs().setInt("InventoryStoredToLoad", 1);
  const bool alternative = MainMenu::adsalternative;
  startPlay();
  dialogs->Dia_Success();
  EXPECT_TRUE(dialogs->checkSuccess);
  // A success sets the failure flag too, which marks the level as decided for both outcomes.
  EXPECT_TRUE(dialogs->checkfail);
  frames(1);
  EXPECT_TRUE(shown(manager->Quality_loading));
  EXPECT_FALSE(shown(dialogs->successPanel));
  // One frame is too early for the delayed step; another 0.1 s is enough for it to swap the
  // overlay for the panel.
  runFor(0.1f);
  EXPECT_FALSE(shown(manager->Quality_loading));
  EXPECT_TRUE(shown(dialogs->successPanel));
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_EQ(world->prefs().getInt("selected level"), c.expectSelected);
  EXPECT_EQ(world->prefs().getInt("LevelLocked"), c.expectLocked);
  EXPECT_EQ(world->prefs().getInt("InventoryStoredToLoad"), 0);
  EXPECT_EQ(logged(c.completedLine), 1);
  EXPECT_EQ(played("level_complete"), 1);
  for (const Ref<Object>* hiddenAfter :
       {&dialogs->timer, &dialogs->destroy, &dialogs->Player, &dialogs->PauseBtn,
        &dialogs->GameControls, &dialogs->mobileControls})
    EXPECT_FALSE(shown(*hiddenAfter)) << (*hiddenAfter)->name();
  EXPECT_TRUE(GameDialogs::isGameOver);
  EXPECT_EQ(MainMenu::adsalternative, !alternative);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SuccessProgressTest,
    ::testing::Values(SuccessCase{3, 0, 4, 4, "Analytics: level_completed_Success_4"},
                      SuccessCase{2, 5, 3, 5, "Analytics: level_completed_Success_3"},
                      SuccessCase{0, 0, 1, 1, "Analytics: level_completed_Success_1"}));

TEST_F(GameDialogsTest, SuccessLogsTheStoredCash) {
  world->prefs().setInt("Cash", 1234);
  startPlay();
  dialogs->Dia_Success();
  runFor(0.1f);
  EXPECT_EQ(logged("1234"), 1);
}

// Both dialogs are requested in the same frame, so two delayed steps are pending. The success step
// runs first and decides the level; the failure step still runs but adds no panel, sound or
// report.
TEST_F(GameDialogsTest, TheFirstAfterAdStepToRunWinsAndTheOtherOnlyHidesTheOverlay) {
  world->prefs().setInt("selected level", 3);
  const bool alternative = MainMenu::adsalternative;
  startPlay();
  dialogs->Dia_Success();
  dialogs->Dia_Failed();
  runFor(0.15f);
  // Shows that the failure step has run, so the missing panel and sound below come from its own
  // check and not from a step still waiting.
  EXPECT_FALSE(dialogs->isInvoking("FailAfterAd"));
  EXPECT_TRUE(shown(dialogs->successPanel));
  EXPECT_FALSE(shown(dialogs->failedPanel));
  EXPECT_FALSE(shown(manager->Quality_loading));
  EXPECT_EQ(played("level_fail"), 0);
  // The number is 4 because the success has already moved the selected level from 3, and that key
  // is what a failure report would name.
  EXPECT_EQ(logged("Analytics: level_failed_Fail_4"), 0);
  EXPECT_EQ(world->prefs().getInt("selected level"), 4);
  // A single flip: a second one from the failure step would bring back the starting value.
  EXPECT_EQ(MainMenu::adsalternative, !alternative);
}

TEST_F(GameDialogsTest, TheOverlayCoversTheScreenUntilTheAfterAdStepAlsoWhenDecided) {
  startPlay();
  dialogs->Dia_Failed();
  runFor(0.15f);
  ASSERT_TRUE(shown(dialogs->failedPanel));
  // The level is already decided here. The repeated request still raises the overlay and its
  // delayed step must lower it again, or the screen would stay covered.
  dialogs->Dia_Failed();
  frames(2);
  EXPECT_TRUE(shown(manager->Quality_loading));
  runFor(0.1f);
  EXPECT_FALSE(shown(manager->Quality_loading));
  EXPECT_EQ(played("level_fail"), 1);
}

TEST_F(GameDialogsTest, FailureLeavesTimeRunningAndReportsTheFailedLevel) {
  world->prefs().setInt("selected level", 3);
  const bool alternative = MainMenu::adsalternative;
  startPlay();
  dialogs->Dia_Failed();
  EXPECT_TRUE(dialogs->checkfail);
  EXPECT_FALSE(dialogs->checkSuccess);
  runFor(0.15f);
  EXPECT_TRUE(shown(dialogs->failedPanel));
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_EQ(logged("Analytics: level_failed_Fail_3"), 1);
  EXPECT_EQ(world->prefs().getInt("selected level"), 3);
  EXPECT_EQ(MainMenu::adsalternative, !alternative);
}

// Unlike the other two endings, the effects are expected as soon as the call returns. Time stops,
// as after a success, but the selected level stays in the report as 2.
TEST_F(GameDialogsTest, TimesUpStopsTimeAndReportsTheTimeUp) {
  world->prefs().setInt("selected level", 2);
  world->prefs().setInt("InventoryStoredToLoad", 1);
  const bool alternative = MainMenu::adsalternative;
  startPlay();
  dialogs->Dia_TimesUp();
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_FALSE(shown(dialogs->PauseBtn));
  EXPECT_FALSE(shown(dialogs->GameControls));
  EXPECT_EQ(world->prefs().getInt("InventoryStoredToLoad"), 0);
  EXPECT_EQ(logged("Analytics: level_failed_TimeUp_2"), 1);
  EXPECT_EQ(MainMenu::adsalternative, !alternative);
}

TEST_F(GameDialogsTest, ControlGroupsThatAreAbsentAreLeftAlone) {
  // Cleared before startPlay, so that starting play also has to cope with the absent groups.
  dialogs->mobileControls = nullptr;
  dialogs->GameControls = nullptr;
  startPlay();
  dialogs->ShowUI();
  EXPECT_TRUE(shown(dialogs->PauseBtn));
  dialogs->ClearUI();
  EXPECT_FALSE(shown(dialogs->PauseBtn));
  dialogs->Dia_Paused();
  dialogs->Dia_Resume();
  dialogs->Btn_Next();
  EXPECT_TRUE(shown(dialogs->PauseBtn));
}

TEST_F(GameDialogsTest, ButtonsBeforeASceneChange) {
  world->prefs().setInt("InventoryStoredToLoad", 1);
  startPlay();
  // Time is stopped first because Btn_Restart has to set it running again.
  world->setTimeScale(0);
  dialogs->Btn_Restart();
  EXPECT_EQ(world->prefs().getInt("InventoryStoredToLoad"), 0);
  EXPECT_FLOAT_EQ(timeScale(), 1);
  dialogs->Btn_Next();
  EXPECT_FALSE(shown(dialogs->mobileControls));
  EXPECT_FALSE(shown(dialogs->dragoncontrols));
  dialogs->Btn_Main();
  // One click for each of Btn_Restart, Btn_Next and Btn_Main.
  EXPECT_EQ(played("button_click"), 3);
}

}  // namespace
}  // namespace mc::test
