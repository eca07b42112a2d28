/*
 * Runs the main menu as a chain of panels: main, player, mode, environment, play mode and level
 * list. Most moves go through swapAfterLoading(), which covers the change with a loading panel for
 * three seconds; Play_Btn() and LevelSel() instead ask for an interstitial and change panels after
 * a longer wait. Choosing a level or free mode stores the selection that Levels later reads, then
 * slidervalue() fills a bar and loads the next scene. These waits count scaled time, so the steps
 * that start them also set the time scale to 1.
 */
#include "frontend/main_menu.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "analytics/custom_analytics.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_manager.h"
#include "platform/core/set_shown.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "progress/progress_keys.h"

namespace mc {

// While true, Escape is ignored. update() sets it when Escape opens the exit dialog, so further
// presses do not open it again, and ButtonNo() clears it. Being static, it keeps its value across
// scene loads.
bool MainMenu::ads = true;
// Cleared once free mode has been chosen, and not set again by this class.
bool MainMenu::mainmenufirst = true;
bool MainMenu::adsalternative = true;

MC_REFLECT(MainMenu) {
  t.field("exitClass", &MainMenu::exitClass)
      .field("exitClassObject", &MainMenu::exitClassObject)
      .field("Iad_Bg", &MainMenu::Iad_Bg)
      .field("bannerBg", &MainMenu::bannerBg)
      .field("dialogexit", &MainMenu::dialogexit)
      .field("MainDialoge", &MainMenu::MainDialoge)
      .field("playmodePanel", &MainMenu::playmodePanel)
      .field("levelscreen", &MainMenu::levelscreen)
      .field("Player_sel", &MainMenu::Player_sel)
      .field("Mod_Sel", &MainMenu::Mod_Sel)
      .field("Env_Sel", &MainMenu::Env_Sel)
      .field("Quality_loading", &MainMenu::Quality_loading)
      .staticField("ads", &MainMenu::ads)
      .field("buttonSound", &MainMenu::buttonSound)
      .staticField("mainmenufirst", &MainMenu::mainmenufirst)
      .staticField("adsalternative", &MainMenu::adsalternative)
      .field("LoadScreen", &MainMenu::LoadScreen)
      .field("slider", &MainMenu::slider)
      .field("levelbutton", &MainMenu::levelbutton)
      .field("Exitadd", &MainMenu::Exitadd)
      .field("gamename", &MainMenu::gamename)
      .field("icon", &MainMenu::icon)
      .field("moreGamesUrl", &MainMenu::moreGamesUrl)
      .field("rateUsUrl", &MainMenu::rateUsUrl)
      .field("privacyUrl", &MainMenu::privacyUrl)
      .method("Play_Btn", &MainMenu::Play_Btn)
      .method("Player_Select", &MainMenu::Player_Select)
      .method("Player_Backbtn", &MainMenu::Player_Backbtn)
      .method("Env_Select", &MainMenu::Env_Select)
      .method("Mod_Backbtn", &MainMenu::Mod_Backbtn)
      .method("LevelSel", &MainMenu::LevelSel)
      .method("Env_Backbtn", &MainMenu::Env_Backbtn)
      .method("Level_Backbtn", &MainMenu::Level_Backbtn)
      .method("freemode", &MainMenu::freemode)
      .method("Careermode", &MainMenu::Careermode)
      .method("Level", &MainMenu::Level)
      .method("MoreGames", &MainMenu::MoreGames)
      .method("FeedBack", &MainMenu::FeedBack)
      .method("privacy", &MainMenu::privacy)
      .method("Exit", &MainMenu::Exit)
      .method("ButtonYes", &MainMenu::ButtonYes)
      .method("ButtonNo", &MainMenu::ButtonNo)
      .method("ShowInterstitial", &MainMenu::ShowInterstitial)
      .method("slidervalue", &MainMenu::slidervalue);
}

namespace {

// Leaves a banner that is already showing alone, whatever its position.
void showBannerIfNone(std::string_view what, bool top) {
  AdsManager* manager = AdsManager::Get(what);
  if (!manager || manager->isBannerShowing) return;
  if (top)
    manager->ShowBanner(AdPosition::Top);
  else
    manager->ShowBanner();
}

// Unlike showBannerIfNone(), asks for the banner even if one is showing.
void showTopBanner() {
  if (AdsManager* manager = AdsManager::Get("ShowBanner")) manager->ShowBanner(AdPosition::Top);
}

void hideBanner() {
  if (AdsManager* manager = AdsManager::Get("HideBanner")) manager->HideBanner();
}

void showRectBanner() {
  if (AdsManager* manager = AdsManager::Get("ShowRectBanner")) manager->ShowRectBanner();
}

void hideRectBanner() {
  if (AdsManager* manager = AdsManager::Get("HideRectBanner")) manager->HideRectBanner();
}

}  // namespace

// Level buttons 0 through "LevelLocked" become selectable, stopping at the last button.
void MainMenu::start() {
  const int locked = ProgressKeys::get(world(), ProgressKeys::LevelLocked);
  // With 5 buttons, a stored 2 unlocks buttons 0 to 2 and a stored 9 stops at 4. The cast comes
  // before the subtraction, so an empty list gives -1 and the loop does not run, where an unsigned
  // size would wrap around.
  const int last = std::min(locked, static_cast<int>(levelbutton.size()) - 1);
  for (int k = 0; k <= last; ++k)
    if (levelbutton[k]) levelbutton[k]->interactable = true;
  showBannerIfNone("ShowBanner", false);
}

void MainMenu::update() {
  if (Input::of(world()).getKeyDown(Key::Escape) && !ads) {
    ads = true;
    Exit();
  }
}

void MainMenu::onValidate(LoadContext& ctx, const std::string& path) const {
  // Pairs each scene key with its member so that one loop can report each missing panel by name; a
  // new required panel needs an entry here.
  const std::pair<const char*, const Ref<Object>*> required[] = {
      {"dialogexit", &dialogexit},
      {"MainDialoge", &MainDialoge},
      {"playmodePanel", &playmodePanel},
      {"levelscreen", &levelscreen},
      {"Player_sel", &Player_sel},
      {"Mod_Sel", &Mod_Sel},
      {"Env_Sel", &Env_Sel},
      {"Quality_loading", &Quality_loading},
      {"LoadScreen", &LoadScreen}};
  for (const auto& [name, ref] : required)
    if (!*ref) ctx.error(path + "." + name, "expected a scene object");
  if (!slider) ctx.error(path + ".slider", "expected an object with a ProgressBar component");
  // An empty list passes, but a listed button must resolve.
  for (size_t k = 0; k < levelbutton.size(); ++k)
    if (!levelbutton[k])
      ctx.error(path + ".levelbutton[" + std::to_string(k) + "]",
                "expected an object with a Button component");
  if (!object().getComponent<AudioSource>())
    ctx.error(path, "expected an AudioSource on the menu's object for the button sound");
}

void MainMenu::playButtonSound() {
  if (AudioSource* source = getComponent<AudioSource>()) source->playOneShot(buttonSound);
}

void MainMenu::ShowInterstitial() {
  if (AdsManager* manager = AdsManager::Get("ShowInterstatialCoroutine"))
    manager->ShowInterstatialCoroutine();
}

void MainMenu::Play_Btn() {
  invoke("ShowInterstitial", 0);
  startRoutine(PlayRoutine());
  world().setTimeScale(1);
  // Takes the banner away for the length of the wait; PlayRoutine() brings one back at the top
  // together with the player panel.
  hideBanner();
}

Routine MainMenu::PlayRoutine() {
  world().setTimeScale(1);
  // No loading panel is raised on this path, so the main panel stays up until the 7 s have passed.
  co_await WaitSeconds{7};
  setShown(MainDialoge, false);
  setShown(Player_sel, true);
  CustomAnalytics::GA_DesignEvent("Play_btn");
  showBannerIfNone("ShowBanner", true);
}

void MainMenu::Player_Select() {
  stepForward(Player_sel, Mod_Sel);
}

void MainMenu::Player_Backbtn() {
  swapAfterLoading(Player_sel, MainDialoge);
}

void MainMenu::Env_Select() {
  stepForward(Mod_Sel, Env_Sel);
}

void MainMenu::Mod_Backbtn() {
  swapAfterLoading(Mod_Sel, Player_sel);
}

// Follows the pattern of Play_Btn() with a wait of 6.5 s, leading from the environment panel to
// the play mode panel.
void MainMenu::LevelSel() {
  invoke("ShowInterstitial", 0);
  startRoutine(LevelSelRoutine());
  CustomAnalytics::logLevelStarted("OnPlay", "MainMenu");
  world().setTimeScale(1);
  hideBanner();
}

Routine MainMenu::LevelSelRoutine() {
  co_await WaitSeconds{6.5f};
  setShown(Env_Sel, false);
  setShown(playmodePanel, true);
  world().setTimeScale(1);
  showTopBanner();
}

void MainMenu::Env_Backbtn() {
  swapAfterLoading(Env_Sel, Mod_Sel);
}

void MainMenu::Level_Backbtn() {
  swapAfterLoading(playmodePanel, Env_Sel);
}

// Both forward steps report the player panel's design event, and show the rectangle banner
// while the loading panel is up.
void MainMenu::stepForward(const Ref<Object>& from, const Ref<Object>& to) {
  // hideRectBanner runs at the end of the three second wait, well after showRectBanner() below, so
  // the two calls pair up although the hide is written first.
  swapAfterLoading(from, to, hideRectBanner);
  CustomAnalytics::GA_DesignEvent("Player_Select_btn");
  showRectBanner();
}

void MainMenu::swapAfterLoading(const Ref<Object>& from, const Ref<Object>& to, void (*then)()) {
  startRoutine(swapPanelsRoutine(from, to, then));
  setShown(Quality_loading, true);
  // The routine's wait would never end at scale 0. The menu can be entered in that state, as
  // GameManager::OnTapMain_Pause() does not restore the scale itself.
  world().setTimeScale(1);
}

// Takes the panels by value because the coroutine outlives the call that starts it: the copies
// live in its frame across the wait, while reference parameters could dangle.
Routine MainMenu::swapPanelsRoutine(Ref<Object> from, Ref<Object> to, void (*then)()) {
  co_await WaitSeconds{3};
  // The three changes happen without a suspension between them, so no frame is drawn with both
  // panels or with neither.
  setShown(Quality_loading, false);
  setShown(from, false);
  setShown(to, true);
  world().setTimeScale(1);
  // Null for the back buttons, which show no rectangle banner and have none to hide.
  if (then) then();
}

// Opens the level list at once, with no loading wait, and leaves the play mode panel as it is.
void MainMenu::Careermode() {
  setShown(levelscreen, true);
  CustomAnalytics::logLevelStarted("Mod_Selection", "Career_mod");
}

void MainMenu::freemode(int i) {
  // Free play is not switched on here: the value picks a level table entry, and that entry's own
  // freemode flag makes Levels skip its success and failure checks.
  ProgressKeys::set(world(), ProgressKeys::SelectedLevel, i);
  playButtonSound();
  mainmenufirst = false;
  setShown(LoadScreen, true);
  startRoutine("slidervalue");
  CustomAnalytics::logLevelStarted("Mod_Selection", "Free_Mod");
}

void MainMenu::Level(int i) {
  showTopBanner();
  showRectBanner();
  // Levels uses this value as an index into its table and clamps one that lies outside. It is
  // stored before the reports and the loading bar, so what follows sees the new selection.
  ProgressKeys::set(world(), ProgressKeys::SelectedLevel, i);
  CustomAnalytics::logLevelStarted("LevelSelection", ProgressKeys::levelNumber(world()));
  playButtonSound();
  CustomAnalytics::GA_DesignEvent("Level_Select_btn");
  setShown(LoadScreen, true);
  // Started by its registered name, so the string must match the entry in the reflection table.
  // The rectangle banner shown above stays up until that routine hides it.
  startRoutine("slidervalue");
}

// Fills over 10 s of scaled time; it shows no real loading.
Routine MainMenu::slidervalue() {
  float t = 0;
  if (slider) slider->setValue(t / 10);
  co_await EndOfFrame{};
  while (true) {
    // Adds scaled frame time, so the bar stands still while the time scale is 0. After 2.5 s it
    // reads 0.25.
    t += time().deltaTime;
    // The frame that passes 10 loads the scene instead of moving the bar, so the slider is never
    // given more than 1.
    if (t > 10) {
      world().scenes().loadScene("PrewScene");
      hideRectBanner();
      // Ends the routine; otherwise each later frame would request the load again.
      co_return;
    }
    if (slider) slider->setValue(t / 10);
    co_await EndOfFrame{};
  }
}

// Shared by the three link buttons, which differ only in the event name, the address and the label
// they pass. The design event is sent before the link opens, the level report after the call.
void MainMenu::openLink(const char* event, const std::string& url, const char* levelNo) {
  CustomAnalytics::GA_DesignEvent(event);
  playButtonSound();
  world().app().openUrl(url);
  CustomAnalytics::logLevelStarted("MainMenu", levelNo);
}

void MainMenu::MoreGames() {
  openLink("More_games", moreGamesUrl, "More");
}

void MainMenu::FeedBack() {
  openLink("Rate_US", rateUsUrl, "RateUS");
}

void MainMenu::privacy() {
  openLink("privacy", privacyUrl, "Privacy");
}

// Reached from update() on Escape or by its registered name. ButtonNo() undoes the visible
// changes: it swaps the two panels back and hides the rectangle banner.
void MainMenu::Exit() {
  CustomAnalytics::GA_DesignEvent("Exit");
  showRectBanner();
  playButtonSound();
  setShown(dialogexit, true);
  setShown(MainDialoge, false);
  CustomAnalytics::logLevelStarted("OnExit", "MainMenu");
}

void MainMenu::ButtonYes() {
  // Sent ahead of quit(), so the event is handed over before the application is asked to end.
  CustomAnalytics::GA_DesignEvent("Exit_Yes");
  playButtonSound();
  world().app().quit();
  CustomAnalytics::logLevelStarted("OnExit", "Yes");
}

void MainMenu::ButtonNo() {
  CustomAnalytics::GA_DesignEvent("Exit_no");
  playButtonSound();
  setShown(dialogexit, false);
  setShown(MainDialoge, true);
  CustomAnalytics::logLevelStarted("OnExit", "No");
  // Lets Escape open the exit dialog again.
  ads = false;
  hideRectBanner();
}

}  // namespace mc
