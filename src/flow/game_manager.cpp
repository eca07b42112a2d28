/*
 * Carries a gameplay scene from its stopped start through pause, failure and success to the next
 * scene load. The global time scale is the state shared by nearly every step: start() ends with it
 * at 0, StartGame() sets it running, and the pause and resume steps switch it again. Button
 * handlers start a routine and raise the loading overlay at once; after three real seconds the
 * routine calls GameDialogs and then resumes or loads a scene. Steps queued with invoke count
 * scaled time, so OnTapResume() must cancel those of a pause before play goes on.
 */
#include "flow/game_manager.h"

#include "ads/ads_manager.h"
#include "analytics/custom_analytics.h"
#include "flow/game_dialogs.h"
#include "flow/scene_objects.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "progress/progress_keys.h"

namespace mc {

Ref<GameManager> GameManager::instance;

// The strings given to invoke and cancelInvoke in this class are method names registered here, so
// a rename has to change the table and those strings together.
MC_REFLECT(GameManager) {
  t.staticField("instance", &GameManager::instance)
      .field("PlayButton", &GameManager::PlayButton)
      .field("Iad_bg", &GameManager::Iad_bg)
      .field("CAdd", &GameManager::CAdd)
      .field("TimeDelay", &GameManager::TimeDelay)
      .field("GamePlayed", &GameManager::GamePlayed)
      .field("time", &GameManager::time)
      .field("Quality_loading", &GameManager::Quality_loading)
      .field("obj1", &GameManager::obj1)
      .field("obj2", &GameManager::obj2)
      .field("Controls", &GameManager::Controls)
      .method("StartGame", &GameManager::StartGame)
      .method("OnFailAfter", &GameManager::OnFailAfter)
      .method("OnFail", &GameManager::OnFail)
      .method("OnSuccess", &GameManager::OnSuccess)
      .method("OnTapPause", &GameManager::OnTapPause)
      .method("PauseAfterAd", &GameManager::PauseAfterAd)
      .method("ShowBanner", &GameManager::ShowBanner)
      .method("OnTapResume", &GameManager::OnTapResume)
      .method("OnTapRestart_Pause", &GameManager::OnTapRestart_Pause)
      .method("OnTapRestart_FAil", &GameManager::OnTapRestart_FAil)
      .method("OnTapMain_Pause", &GameManager::OnTapMain_Pause)
      .method("OnTapMain_Fail", &GameManager::OnTapMain_Fail)
      .method("OnTapMain_Success", &GameManager::OnTapMain_Success)
      .method("OnTapNext", &GameManager::OnTapNext)
      .method("closeCAdds", &GameManager::closeCAdds)
      .method("ShowAltAdds", &GameManager::ShowAltAdds);
}

namespace {

// Null until a GameDialogs has set its instance, so callers test the result. Routines look it up
// after their wait instead of holding the pointer across it.
GameDialogs* dialogs() {
  return GameDialogs::instance.get();
}

}  // namespace

void GameManager::awake() {
  instance = this;
}

void GameManager::start() {
  startRoutine(LevelStartRoutine());
}

// The alternative-advertisement check. Nothing advances `time` and TimeDelay is never negative
// (checked at load), so it never interrupts play; closeCAdds ends an interruption.
void GameManager::update() {
  // The strict comparison matters: with time and TimeDelay both at their default of 0 it is false,
  // where >= would stop the game every frame once play has started.
  if (!GamePlayed || !(time > TimeDelay)) return;
  time = 0;
  if (GameDialogs* d = dialogs()) {
    setShown(d->mobileControls, false);
    setShown(d->PauseBtn, false);
  }
  invoke("ShowAltAdds", 0.5f);
  world().setTimeScale(0);
}

void GameManager::onApplicationQuit() {
  ProgressKeys::set(world(), ProgressKeys::InventoryStoredToLoad, 1);
}

void GameManager::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!PlayButton) ctx.error(path + ".PlayButton", "expected the Play button object");
  if (!Quality_loading) ctx.error(path + ".Quality_loading", "expected the loading overlay object");
  if (!Controls) ctx.error(path + ".Controls", "expected the player control group object");
  // A negative threshold would stop the game every frame once play has started.
  if (TimeDelay < 0) ctx.error(path + ".TimeDelay", "expected 0 or more seconds");
}

// Sets the scale to 1 before waiting because WaitSeconds counts scaled time; a scale of 0 left
// over from an earlier scene would keep the half second from ever passing. The scene runs for that
// half second and then stands still until StartGame().
Routine GameManager::LevelStartRoutine() {
  CustomAnalytics::GA_ProgressionEvent_Start("Carrier", ProgressKeys::levelNumber(world()));
  stopMainCameraAudio(world());
  world().setTimeScale(1);
  co_await WaitSeconds{0.5f};
  world().setTimeScale(0);
  setShown(PlayButton, true);
  if (AdsManager* ads = AdsManager::Get("ShowBanner")) ads->ShowBanner(AdPosition::Top);
}

void GameManager::StartGame() {
  world().setTimeScale(1);
  if (GameDialogs* d = dialogs()) d->ShowUI();
  GamePlayed = true;
}

// The delay is in scaled time, so a stopped game holds the failure back. Levels::update() passes 2
// when the countdown runs out with kills still missing.
void GameManager::OnFailAfter(float seconds) {
  invoke("OnFail", seconds);
}

void GameManager::OnFail() {
  if (GameDialogs* d = dialogs()) d->Dia_Failed();
}

// A win found by Levels::update() opens the success dialog directly, without coming through this
// method.
void GameManager::OnSuccess() {
  if (GameDialogs* d = dialogs()) d->Dia_Success();
  ProgressKeys::raise(world(), ProgressKeys::LevelOpen, world().scenes().activeScene().buildIndex);
}

void GameManager::OnTapPause() {
  if (AdsManager* ads = AdsManager::Get("ShowInterstatialCoroutine"))
    ads->ShowInterstatialCoroutine();
  // Both steps are timed from the tap, not from each other: the panel is due after 0.05 s of
  // scaled time, the banner step after 7 s.
  invoke("PauseAfterAd", 0.05f);
  invoke("ShowBanner", 7);
}

void GameManager::PauseAfterAd() {
  setShown(Controls, false);
  if (GameDialogs* d = dialogs()) d->Dia_Paused();
  CustomAnalytics::GA_DesignEvent("Pause");
  CustomAnalytics::logLevelStarted("OnTapPause", ProgressKeys::levelNumber(world()));
}

void GameManager::ShowBanner() {
  AdsManager* ads = AdsManager::Get("ShowBanner");
  if (ads && !ads->isBannerShowing) ads->ShowBanner(AdPosition::Top);
  // Runs whether or not a banner was shown, so this method stops the game even when there is no
  // ads manager or a banner is already up.
  world().setTimeScale(0);
}

void GameManager::OnTapResume() {
  // A pause step still pending would stop the resumed game with no panel open.
  cancelInvoke("PauseAfterAd");
  // This step also ends by setting the time scale to 0; left pending, it would freeze the resumed
  // game later on.
  cancelInvoke("ShowBanner");
  startRoutine(ResumeRoutine());
  setShown(Quality_loading, true);
  // Time runs again at the tap, so the game already moves behind the overlay for the three seconds
  // before Dia_Resume().
  world().setTimeScale(1);
}

Routine GameManager::ResumeRoutine() {
  co_await WaitRealSeconds{3};
  setShown(Quality_loading, false);
  if (GameDialogs* d = dialogs()) d->Dia_Resume();
  CustomAnalytics::GA_DesignEvent("Resume");
  CustomAnalytics::logLevelStarted("OnTapResume", ProgressKeys::levelNumber(world()));
}

void GameManager::OnTapRestart_Pause() {
  restart();
}

void GameManager::OnTapRestart_FAil() {
  restart();
}

void GameManager::restart() {
  startRoutine(RestartRoutine());
  setShown(Quality_loading, true);
  world().setTimeScale(1);
}

Routine GameManager::RestartRoutine() {
  CustomAnalytics::GA_DesignEvent("Restart");
  co_await WaitRealSeconds{3};
  // Calls the dialogs before the load is requested, while this scene's GameDialogs can still be
  // reached. goHome() and NextRoutine() keep the same order.
  if (GameDialogs* d = dialogs()) d->Btn_Restart();
  world().scenes().loadSceneAsync(world().scenes().activeScene().name);
  CustomAnalytics::logLevelStarted("OnTapRestart", ProgressKeys::levelNumber(world()));
}

// Neither this nor OnTapMain_Fail() touches the time scale. Leaving still works from a stopped
// game because the home routines wait in real seconds; a scaled wait would never end at scale 0.
void GameManager::OnTapMain_Pause() {
  CustomAnalytics::GA_DesignEvent("Home");
  startRoutine(HomeRoutine());
  setShown(Quality_loading, true);
}

void GameManager::OnTapMain_Fail() {
  startRoutine(HomeAfterResultRoutine());
  setShown(Quality_loading, true);
}

void GameManager::OnTapMain_Success() {
  startRoutine(HomeAfterResultRoutine());
  setShown(Quality_loading, true);
  world().setTimeScale(1);
}

// Sends no "Home" event, since OnTapMain_Pause() has already sent it. HomeAfterResultRoutine()
// sends its own, so swapping the two would count the event twice or not at all.
Routine GameManager::HomeRoutine() {
  co_await WaitRealSeconds{3};
  goHome();
}

Routine GameManager::HomeAfterResultRoutine() {
  CustomAnalytics::GA_DesignEvent("Home");
  co_await WaitRealSeconds{3};
  goHome();
}

void GameManager::goHome() {
  if (GameDialogs* d = dialogs()) d->Btn_Main();
  world().scenes().loadScene(1);
  CustomAnalytics::logLevelStarted("OnTapMain", ProgressKeys::levelNumber(world()));
}

void GameManager::OnTapNext() {
  startRoutine(NextRoutine());
  setShown(Quality_loading, true);
  world().setTimeScale(1);
}

Routine GameManager::NextRoutine() {
  CustomAnalytics::GA_DesignEvent("Next");
  co_await WaitRealSeconds{3};
  if (GameDialogs* d = dialogs()) d->Btn_Next();
  world().scenes().loadScene(2);
  CustomAnalytics::logLevelStarted("OnTapNext", ProgressKeys::levelNumber(world()));
}

// Reverses what update() hid and stopped. The pause button comes back whenever the dialogs exist,
// but the mobile controls return only while obj1 is active in the hierarchy.
void GameManager::closeCAdds() {
  GameDialogs* d = dialogs();
  if (obj1 && obj1->activeInHierarchy() && d && d->mobileControls)
    d->mobileControls->setActive(true);
  setShown(CAdd, false);
  if (d) setShown(d->PauseBtn, true);
  world().setTimeScale(1);
}

void GameManager::ShowAltAdds() {}

}  // namespace mc
