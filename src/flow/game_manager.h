#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class LoadContext;

// The gameplay scene's outer flow: holds the level behind the Play button, runs the buttons of
// the pause, failure and success panels, turns failure requests into the failure dialog and
// switches the global time scale.
class GameManager : public Component {
  MC_COMPONENT(GameManager)
 public:
  static Ref<GameManager> instance;

  Ref<Object> PlayButton;
  Ref<Object> Iad_bg;
  Ref<Object> CAdd;
  float TimeDelay = 0;

 private:
  bool GamePlayed = false;
  float time = 0;

 public:
  Ref<Object> Quality_loading;
  Ref<Object> obj1;
  Ref<Object> obj2;
  Ref<Object> Controls;

  void awake();
  void start();
  void update();
  void onApplicationQuit();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void StartGame();
  void OnFailAfter(float time);
  void OnFail();
  void OnSuccess();
  void OnTapPause();
  void PauseAfterAd();
  void ShowBanner();
  void OnTapResume();
  void OnTapRestart_Pause();
  void OnTapRestart_FAil();
  void OnTapMain_Pause();
  void OnTapMain_Fail();
  void OnTapMain_Success();
  void OnTapNext();
  void closeCAdds();
  void ShowAltAdds();

  bool gamePlayed() const { return GamePlayed; }

 private:
  Routine LevelStartRoutine();
  Routine ResumeRoutine();
  Routine RestartRoutine();
  Routine HomeRoutine();
  Routine HomeAfterResultRoutine();
  Routine NextRoutine();
  void restart();
  void goHome();
};

}  // namespace mc
