#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class LoadContext;

// The gameplay scene's result and pause dialogs. A success or failure shows in two stages: the
// entry step covers the screen and schedules the advertisement steps, the after-advertisement
// step 0.09 s later shows the panel; only the first after-advertisement step takes effect.
class GameDialogs : public Component {
  MC_COMPONENT(GameDialogs)
 public:
  static Ref<GameDialogs> instance;

  Ref<Object> successPanel;
  Ref<Object> failedPanel;
  Ref<Object> pausedPanel;
  Ref<Object> GameControls;  // may be absent
  Ref<Object> timer;
  Ref<Object> destroy;
  Ref<Object> Player;
  static bool isGameOver;
  static bool ads;
  Ref<Object> PauseBtn;
  Ref<Object> mobileControls;  // may be absent
  Ref<Object> dragoncontrols;
  AudioClip lvlComplete;
  AudioClip lvlFail;
  AudioClip buttonSound;

 private:
  bool diaCalled = false;
  bool levelStart = false;

 public:
  bool checkSuccess = false;
  bool checkfail = false;

  void awake();
  void start();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void Dia_Success();
  void SuccesssAfterAd();
  void Dia_Failed();
  void FailAfterAd();
  void Dia_Paused();
  void Dia_Resume();
  void Dia_TimesUp();
  void Btn_Main();
  void Btn_Restart();
  void Btn_Next();
  void Btn_Resume();
  void ShowUI();
  void ClearUI();
  void SHowBanner();
  void ShowAdd();
  void HideBanner();
  void PlayGame();

  bool dialogCalled() const { return diaCalled; }

 private:
  void ShowInterstitial();
  void ShowIadBg();
  void playSound(const AudioClip& clip);
  void showLoading(bool shown);
};

}  // namespace mc
