/*
 * Runs a level's result and pause screens and saves progress on a win. Dia_Success and Dia_Failed
 * only queue methods by name; the delayed SuccesssAfterAd and FailAfterAd do the work, and
 * diaCalled lets just the first of them finish. The pause and button methods switch panels, sounds
 * and the time scale. The static instance and isGameOver outlive a single dialogs object, so awake
 * and start set them anew.
 */
#include "flow/game_dialogs.h"

#include "ads/ads_manager.h"
#include "analytics/custom_analytics.h"
#include "flow/game_manager.h"
#include "flow/scene_objects.h"
#include "frontend/main_menu.h"
#include "platform/audio/audio_source.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "progress/progress_keys.h"

namespace mc {

Ref<GameDialogs> GameDialogs::instance;
bool GameDialogs::isGameOver = false;
bool GameDialogs::ads = false;

// The names passed to invoke in Dia_Success and Dia_Failed must match the strings registered here,
// odd spellings included.
MC_REFLECT(GameDialogs) {
  t.staticField("instance", &GameDialogs::instance)
      .field("successPanel", &GameDialogs::successPanel)
      .field("failedPanel", &GameDialogs::failedPanel)
      .field("pausedPanel", &GameDialogs::pausedPanel)
      .field("GameControls", &GameDialogs::GameControls)
      .field("timer", &GameDialogs::timer)
      .field("destroy", &GameDialogs::destroy)
      .field("Player", &GameDialogs::Player)
      .staticField("isGameOver", &GameDialogs::isGameOver)
      .staticField("ads", &GameDialogs::ads)
      .field("PauseBtn", &GameDialogs::PauseBtn)
      .field("mobileControls", &GameDialogs::mobileControls)
      .field("dragoncontrols", &GameDialogs::dragoncontrols)
      .field("lvlComplete", &GameDialogs::lvlComplete)
      .field("lvlFail", &GameDialogs::lvlFail)
      .field("buttonSound", &GameDialogs::buttonSound)
      .field("diaCalled", &GameDialogs::diaCalled)
      .field("levelStart", &GameDialogs::levelStart)
      .field("checkSuccess", &GameDialogs::checkSuccess)
      .field("checkfail", &GameDialogs::checkfail)
      .method("Dia_Success", &GameDialogs::Dia_Success)
      .method("SuccesssAfterAd", &GameDialogs::SuccesssAfterAd)
      .method("Dia_Failed", &GameDialogs::Dia_Failed)
      .method("FailAfterAd", &GameDialogs::FailAfterAd)
      .method("Dia_Paused", &GameDialogs::Dia_Paused)
      .method("Dia_Resume", &GameDialogs::Dia_Resume)
      .method("Dia_TimesUp", &GameDialogs::Dia_TimesUp)
      .method("Btn_Main", &GameDialogs::Btn_Main)
      .method("Btn_Restart", &GameDialogs::Btn_Restart)
      .method("Btn_Next", &GameDialogs::Btn_Next)
      .method("Btn_Resume", &GameDialogs::Btn_Resume)
      .method("ShowUI", &GameDialogs::ShowUI)
      .method("ClearUI", &GameDialogs::ClearUI)
      .method("SHowBanner", &GameDialogs::SHowBanner)
      .method("ShowInterstitial", &GameDialogs::ShowInterstitial)
      .method("ShowAdd", &GameDialogs::ShowAdd)
      .method("HideBanner", &GameDialogs::HideBanner)
      .method("PlayGame", &GameDialogs::PlayGame)
      .method("ShowIadBg", &GameDialogs::ShowIadBg);
}

void GameDialogs::awake() {
  instance = this;
}

// isGameOver is static, so without this reset a finished level would leave the next one marked as
// over.
void GameDialogs::start() {
  isGameOver = false;
  diaCalled = false;
  levelStart = false;
}

void GameDialogs::onValidate(LoadContext& ctx, const std::string& path) const {
  const std::pair<const char*, const Ref<Object>*> required[] = {
      {"successPanel", &successPanel}, {"failedPanel", &failedPanel},
      {"pausedPanel", &pausedPanel},   {"timer", &timer},
      {"destroy", &destroy},           {"Player", &Player},
      {"PauseBtn", &PauseBtn},         {"dragoncontrols", &dragoncontrols}};
  // GameControls and mobileControls are not in the list, so a scene without them passes this
  // check.
  for (const auto& [name, ref] : required)
    if (!*ref) ctx.error(path + "." + name, "expected a scene object");
  if (!object().getComponent<AudioSource>())
    ctx.error(path, "expected an AudioSource on the dialogs' object for the result sounds");
}

void GameDialogs::playSound(const AudioClip& clip) {
  if (AudioSource* source = getComponent<AudioSource>()) source->playOneShot(clip);
}

// With no GameManager the loading screen is skipped and the result still goes ahead.
void GameDialogs::showLoading(bool shown) {
  if (GameManager::instance) setShown(GameManager::instance->Quality_loading, shown);
}

void GameDialogs::ShowUI() {
  setShown(mobileControls, true);
  setShown(PauseBtn, true);
  setShown(GameControls, true);
}

void GameDialogs::ClearUI() {
  // dragoncontrols is hidden only together with mobileControls, and ShowUI does not bring it back.
  if (mobileControls) {
    mobileControls->setActive(false);
    setShown(dragoncontrols, false);
  }
  setShown(PauseBtn, false);
  setShown(GameControls, false);
}

// Queues the steps of a win by delay, not by the order of the lines: ShowInterstitial at 0,
// ShowIadBg at 0.05, SuccesssAfterAd at 0.09 and the banner at 7. The loading screen covers the
// gap until SuccesssAfterAd hides it.
void GameDialogs::Dia_Success() {
  showLoading(true);
  invoke("ShowIadBg", 0.05f);
  invoke("ShowInterstitial", 0);
  invoke("SuccesssAfterAd", 0.09f);
  invoke("SHowBanner", 7);
  // Both flags are set on a win while Dia_Failed sets checkfail alone, so checkfail by itself does
  // not mean a loss.
  checkSuccess = true;
  checkfail = true;
}

void GameDialogs::SuccesssAfterAd() {
  World& w = world();
  showLoading(false);
  ProgressKeys::set(w, ProgressKeys::InventoryStoredToLoad, 0);
  // Progress must move once per result: without this guard a second call would take SelectedLevel
  // from 3 to 5 instead of 4. The lines above it run on repeated calls too.
  if (diaCalled) return;
  const int32_t next = ProgressKeys::get(w, ProgressKeys::SelectedLevel) + 1;
  ProgressKeys::set(w, ProgressKeys::SelectedLevel, next);
  ProgressKeys::raise(w, ProgressKeys::LevelLocked, next);
  diaCalled = true;
  isGameOver = true;
  playSound(lvlComplete);
  ClearUI();
  setShown(successPanel, true);
  CustomAnalytics::GA_ProgressionEvent_Complete("Success", ProgressKeys::levelNumber(w));
  CustomAnalytics::logLevelCompleted("Success", ProgressKeys::levelNumber(w));
  setShown(timer, false);
  setShown(destroy, false);
  setShown(Player, false);
  stopMainCameraAudio(w);
  setShown(GameControls, false);
  ProgressKeys::raise(w, ProgressKeys::LevelOpen, w.scenes().activeScene().buildIndex);
  setShown(PauseBtn, false);
  log().info(std::to_string(ProgressKeys::get(w, ProgressKeys::Cash)));
  ShowAdd();
  // Stops the game behind the panel; Btn_Restart and Btn_Resume set the time scale back to 1.
  w.setTimeScale(0);
}

void GameDialogs::Dia_Failed() {
  showLoading(true);
  invoke("ShowIadBg", 0.05f);
  invoke("ShowInterstitial", 0.07f);
  invoke("FailAfterAd", 0.09f);
  invoke("SHowBanner", 7);
  // Takes the banner down at once; the queued SHowBanner asks for it again later.
  if (AdsManager* manager = AdsManager::Get("HideBanner")) manager->HideBanner();
  checkfail = true;
}

// Unlike a win, a loss leaves the time scale and the stored level alone. The camera's audio is
// stopped before the guard, so that happens even when a result was already shown.
void GameDialogs::FailAfterAd() {
  showLoading(false);
  stopMainCameraAudio(world());
  if (diaCalled) return;
  diaCalled = true;
  isGameOver = true;
  playSound(lvlFail);
  setShown(GameControls, false);
  ClearUI();
  setShown(failedPanel, true);
  CustomAnalytics::GA_ProgressionEvent_Fail("Fail", ProgressKeys::levelNumber(world()));
  CustomAnalytics::logLevelFailed("Fail", ProgressKeys::levelNumber(world()));
  ShowAdd();
  setShown(PauseBtn, false);
}

// Switches the panel and controls only; the time scale is not touched here or in Dia_Resume.
void GameDialogs::Dia_Paused() {
  playSound(buttonSound);
  setShown(GameControls, false);
  setShown(pausedPanel, true);
  ClearUI();
}

void GameDialogs::Dia_Resume() {
  playSound(buttonSound);
  setShown(PauseBtn, true);
  ShowUI();
  setShown(GameControls, true);
  setShown(pausedPanel, false);
}

// Restarts time and the camera's audio but leaves pausedPanel as it is; hiding that is done in
// Dia_Resume.
void GameDialogs::Btn_Resume() {
  playSound(buttonSound);
  setShown(PauseBtn, true);
  world().setTimeScale(1);
  ShowUI();
  playMainCameraAudio(world());
}

void GameDialogs::Btn_Main() {
  playSound(buttonSound);
}

void GameDialogs::Btn_Restart() {
  ProgressKeys::set(world(), ProgressKeys::InventoryStoredToLoad, 0);
  playSound(buttonSound);
  // Undoes the stop made by SuccesssAfterAd or Dia_TimesUp, since the time scale belongs to the
  // world and not to this object.
  world().setTimeScale(1);
}

void GameDialogs::Btn_Next() {
  setShown(mobileControls, false);
  setShown(dragoncontrols, false);
  playSound(buttonSound);
}

// Sets neither diaCalled nor isGameOver and shows no panel, so running out of time does not count
// as a result for the guards above.
void GameDialogs::Dia_TimesUp() {
  ProgressKeys::set(world(), ProgressKeys::InventoryStoredToLoad, 0);
  stopAllRoutines();
  world().setTimeScale(0);
  setShown(GameControls, false);
  setShown(PauseBtn, false);
  ClearUI();
  ShowAdd();
  CustomAnalytics::logLevelFailed("TimeUp", ProgressKeys::levelNumber(world()));
}

void GameDialogs::SHowBanner() {
  AdsManager* manager = AdsManager::Get("ShowBanner");
  // A banner already on screen is kept, so repeated calls do not request another.
  if (manager && !manager->isBannerShowing) manager->ShowBanner(AdPosition::Top);
}

void GameDialogs::ShowInterstitial() {
  if (AdsManager* manager = AdsManager::Get("ShowInterstatialCoroutine"))
    manager->ShowInterstatialCoroutine();
}

// Flips the main menu's alternative-advertisement flag; nothing reads it.
void GameDialogs::ShowAdd() {
  MainMenu::adsalternative = !MainMenu::adsalternative;
}

void GameDialogs::HideBanner() {}
void GameDialogs::PlayGame() {}
// Does nothing, but Dia_Success and Dia_Failed queue it by name, so it has to stay registered.
void GameDialogs::ShowIadBg() {}

}  // namespace mc
