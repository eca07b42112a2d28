#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Button;
class Label;
class LoadContext;
class ProgressBar;

// The main menu: the panel chain from the main panel to the level choice, each step shown after
// a wait behind the loading overlay or an interstitial, then a ten-second bar into "PrewScene".
class MainMenu : public Component {
  MC_COMPONENT(MainMenu)
 public:
  Ref<Object> exitClass;
  Ref<Object> exitClassObject;
  Ref<Object> Iad_Bg;
  Ref<Object> bannerBg;
  Ref<Object> dialogexit;
  Ref<Object> MainDialoge;
  Ref<Object> playmodePanel;
  Ref<Object> levelscreen;
  Ref<Object> Player_sel;
  Ref<Object> Mod_Sel;
  Ref<Object> Env_Sel;
  Ref<Object> Quality_loading;
  // Guards the back key: it opens the exit dialog only after the dialog was once closed with No.
  static bool ads;
  AudioClip buttonSound;
  static bool mainmenufirst;
  static bool adsalternative;
  Ref<Object> LoadScreen;
  Ref<ProgressBar> slider;
  std::vector<Ref<Button>> levelbutton;

 private:
  bool Exitadd = false;

 public:
  Ref<Label> gamename;
  Ref<Object> icon;
  // The maker's developer page, the app's store page and the privacy-policy page.
  std::string moreGamesUrl;
  std::string rateUsUrl;
  std::string privacyUrl;

  void start();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void Play_Btn();
  void Player_Select();
  void Player_Backbtn();
  void Env_Select();
  void Mod_Backbtn();
  void LevelSel();
  void Env_Backbtn();
  void Level_Backbtn();
  void freemode(int i);
  void Careermode();
  void Level(int i);
  void MoreGames();
  void FeedBack();
  void privacy();
  void Exit();
  void ButtonYes();
  void ButtonNo();
  void ShowInterstitial();

 private:
  Routine PlayRoutine();
  Routine LevelSelRoutine();
  // The loading panel shows for three seconds of scaled time; then `from` gives way to `to`
  // and `then` runs.
  void swapAfterLoading(const Ref<Object>& from, const Ref<Object>& to, void (*then)() = nullptr);
  // A forward step of the panel chain: the swap, with the rectangle banner up while it loads.
  void stepForward(const Ref<Object>& from, const Ref<Object>& to);
  Routine swapPanelsRoutine(Ref<Object> from, Ref<Object> to, void (*then)());
  Routine slidervalue();
  void playButtonSound();
  void openLink(const char* event, const std::string& url, const char* levelNo);
};

}  // namespace mc
