/*
 * Drives the main menu through its button handlers and checks panels, stored progress, log lines
 * and scene changes. Each test goes through open(), which stores the unlocked level, loads the
 * scene and hands back the menu; time then moves only when the test runs frames. Timed steps are
 * bracketed: a check just before the deadline expects the old state, and one just after expects
 * the new one.
 */
#include "frontend/main_menu.h"

#include <gtest/gtest.h>

#include "frontend/frontend_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/progress_bar.h"
#include "progress/progress_keys.h"

namespace mc::test {

namespace {

class MainMenuScene : public FrontendScene {
 protected:
  // The key is written before the scene loads, so the menu can find it when it starts, and one
  // frame runs before the menu is handed out. A reference from an earlier call must not be kept,
  // as each call loads the scene again.
  MainMenu& open(int levelLocked = 0) {
    ProgressKeys::set(*world, ProgressKeys::LevelLocked, levelLocked);
    load("MainMenu");
    frames(1);
    return *world->findObjectOfType<MainMenu>();
  }
  bool selectable(int k) {
    return named("LevelButton" + std::to_string(k)).getComponent<Button>()->interactable;
  }
};

TEST_F(MainMenuScene, LevelButtonsUpToLevelLockedBecomeSelectable) {
  // Pairs of stored value and number of selectable buttons: value + 1, kept within 0 to 12. So 5
  // opens buttons 0 to 5, 40 opens all 12, and -1 opens none.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {5, 6}, {11, 12}, {40, 12}, {-1, 0}};
  for (auto [locked, enabled] : cases) {
    open(locked);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(selectable(k), k < enabled) << locked << " " << k;
  }
}

struct ChainStep {
  const char* handler;
  const char* from;
  const char* to;
  float wait;
  bool overlay;
};

// Each step shows its panel after its wait; only the steps without an interstitial show the
// loading overlay meanwhile. The chain works also when the menu is entered with time stopped.
TEST_F(MainMenuScene, EachPanelStepShowsTheNextPanelAfterItsWait) {
  // The order matters: each row starts from the panel the row before left open, so a row can't be
  // moved or dropped alone.
  const ChainStep chain[] = {
      {"Play_Btn", "MainDialoge", "PlayerSelection", 7, false},
      {"Player_Backbtn", "PlayerSelection", "MainDialoge", 3, true},
      {"Play_Btn", "MainDialoge", "PlayerSelection", 7, false},
      {"Player_Select", "PlayerSelection", "ModelSelection", 3, true},
      {"Mod_Backbtn", "ModelSelection", "PlayerSelection", 3, true},
      {"Player_Select", "PlayerSelection", "ModelSelection", 3, true},
      {"Env_Select", "ModelSelection", "EnvironmentSelection", 3, true},
      {"Env_Backbtn", "EnvironmentSelection", "ModelSelection", 3, true},
      {"Env_Select", "ModelSelection", "EnvironmentSelection", 3, true},
      {"LevelSel", "EnvironmentSelection", "PlayModePanel", 6.5f, false},
      {"Level_Backbtn", "PlayModePanel", "EnvironmentSelection", 3, true},
  };
  MainMenu& menu = open();
  world->setTimeScale(0);
  for (const ChainStep& step : chain) {
    SCOPED_TRACE(step.handler);
    ASSERT_TRUE(menu.call(step.handler));
    EXPECT_EQ(world->time().timeScale, 1);
    // For a wait of 7 s this runs 417 frames, three short of the 420 due, and the next run of 6
    // frames ends at 423, three past it.
    runFor(step.wait - 0.05f);
    EXPECT_TRUE(shown(step.from));
    EXPECT_FALSE(shown(step.to));
    EXPECT_EQ(shown("QualityLoading"), step.overlay);
    runFor(0.1f);
    EXPECT_FALSE(shown(step.from));
    EXPECT_TRUE(shown(step.to));
    EXPECT_FALSE(shown("QualityLoading"));
  }
}

TEST_F(MainMenuScene, AChosenLevelIsStoredAtOnceAndTheBarLoadsPrewSceneAfterTenSeconds) {
  MainMenu& menu = open(3);
  menu.Level(2);
  EXPECT_EQ(ProgressKeys::get(*world, ProgressKeys::SelectedLevel), 2);
  EXPECT_TRUE(logged("Analytics: level_startedLevelSelection_2"));
  EXPECT_TRUE(shown("LoadScreen"));
  ProgressBar* bar = named("LoadingBar").getComponent<ProgressBar>();
  EXPECT_FLOAT_EQ(bar->value, 0);
  runFor(5);
  EXPECT_NEAR(bar->value, 0.5f, 0.01f);
  // 297 more frames make 597 of the 600 that ten seconds take; the 6 below go past the end.
  runFor(4.95f);
  EXPECT_EQ(scene(), "MainMenu");
  runFor(0.1f);
  EXPECT_EQ(scene(), "PrewScene");
}

TEST_F(MainMenuScene, FreeModeStoresItsIndexAndEndsInTheSameBar) {
  MainMenu& menu = open();
  menu.freemode(12);
  EXPECT_EQ(ProgressKeys::get(*world, ProgressKeys::SelectedLevel), 12);
  EXPECT_FALSE(MainMenu::mainmenufirst);
  EXPECT_TRUE(logged("Analytics: level_startedMod_Selection_Free_Mod"));
  runFor(9.95f);
  while (scene() == "MainMenu" && world->time().frameCount < 1000) frames(1);
  EXPECT_EQ(scene(), "PrewScene");
}

// The back key opens the exit dialog only once the dialog was closed with No, once per No.
TEST_F(MainMenuScene, TheBackKeyIsArmedByNo) {
  MainMenu& menu = open();
  Input& input = Input::of(*world);
  auto pressBack = [&] {
    input.tapKey(Key::Escape);
    frames(2);  // down, then up again
  };
  pressBack();
  EXPECT_FALSE(shown("ExitDialog"));
  menu.Exit();
  EXPECT_TRUE(shown("ExitDialog"));
  EXPECT_FALSE(shown("MainDialoge"));
  menu.ButtonNo();
  EXPECT_FALSE(shown("ExitDialog"));
  EXPECT_TRUE(shown("MainDialoge"));
  EXPECT_FALSE(MainMenu::ads);
  pressBack();
  EXPECT_TRUE(shown("ExitDialog"));
  // One report from Exit() and one from the armed key; the first press, before any No, adds none.
  EXPECT_EQ(world->log().count("Analytics: level_startedOnExit_MainMenu"), 2);
  menu.ButtonNo();
  // Two presses after one No raise the count only from 2 to 3, because the first uses up the
  // arming.
  pressBack();
  pressBack();
  EXPECT_EQ(world->log().count("Analytics: level_startedOnExit_MainMenu"), 3);
}

TEST_F(MainMenuScene, LinksReportPlayTheSoundOpenTheAddressAndReportAgain) {
  MainMenu& menu = open();
  // Marks where the log stands, so lines from loading the menu stay out of the exact comparison
  // below.
  const size_t before = world->log().lines().size();
  menu.MoreGames();
  std::vector<std::string> lines;
  for (size_t i = before; i < world->log().lines().size(); ++i)
    lines.push_back(world->log().lines()[i].text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Open URL: " + menu.moreGamesUrl, "level  MainMenu",
                                             "Analytics: level_startedMainMenu_More",
                                             "Analytics: logLevelStarted:MainMenu:More"}));
  menu.FeedBack();
  menu.privacy();
  EXPECT_TRUE(logged("Open URL: " + menu.rateUsUrl));
  EXPECT_TRUE(logged("Analytics: level_startedMainMenu_Privacy"));
  int sounds = 0;
  for (const AudioEvent& e : AudioSystem::of(*world).events()) sounds += e.clip == "button_click";
  // One click for each of the three links pressed so far; the refused address comes after this
  // count.
  EXPECT_EQ(sounds, 3);
  // An address that is not a web address is refused; the report still goes out.
  menu.privacyUrl = "file:///etc/passwd";
  menu.privacy();
  EXPECT_FALSE(logged("Open URL: file:///etc/passwd"));
  EXPECT_EQ(world->log().count("Analytics: level_startedMainMenu_Privacy"), 2);
}

TEST_F(MainMenuScene, YesQuitsTheApplication) {
  MainMenu& menu = open();
  menu.Exit();
  menu.ButtonYes();
  EXPECT_TRUE(world->app().quitRequested());
  EXPECT_TRUE(logged("Analytics: logLevelStarted:OnExit:Yes"));
}

}  // namespace

}  // namespace mc::test
