#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Image;
class LoadContext;

// Runs the start scene: asks once for privacy consent, shows the maker's and the game's
// pictures, starts the ad network and loads the main menu.
class StartImagecontroller : public Component {
  MC_COMPONENT(StartImagecontroller)
 public:
  Ref<Image> startimage;
  Ref<Object> PrivacyObj;
  std::string filePath;
  std::string imagePath;
  std::string tempaddsprite;
  std::string AccImg;
  std::string GameImg;
  // 1 once the start scene was visited in this process; a later visit goes straight on.
  static int32_t firstcount;
  std::string privacyUrl;

  void awake();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void On_AgreeButton();
  void On_PrivacyButton();
  void On_NativeBanRun();
  void companyimagefadein();
  void load_gameimage();
  void gameimagefadein();

 private:
  void showSplash(float firstStep);
  bool splashStarted_ = false;
};

}  // namespace mc
