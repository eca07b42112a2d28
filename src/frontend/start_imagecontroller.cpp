/*
 * Takes the player from the start scene to scene 1 by way of a consent check and a timed chain of
 * pictures. The chain begins either at once, when consent is already stored, or from the Agree
 * button; each step then schedules the next by name, ending in the scene load. A process-wide
 * counter lets later visits skip all of this, and a flag on the instance keeps the chain from
 * being started twice by the button.
 */
#include "frontend/start_imagecontroller.h"

#include "ads/ads_manager.h"
#include "platform/core/application.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "progress/progress_keys.h"

namespace mc {

int32_t StartImagecontroller::firstcount = 0;

// The strings passed to invoke repeat method names registered here, so renaming a step means
// changing both places.
MC_REFLECT(StartImagecontroller) {
  t.field("startimage", &StartImagecontroller::startimage)
      .field("PrivacyObj", &StartImagecontroller::PrivacyObj)
      .field("filePath", &StartImagecontroller::filePath)
      .field("imagePath", &StartImagecontroller::imagePath)
      .field("tempaddsprite", &StartImagecontroller::tempaddsprite)
      .field("AccImg", &StartImagecontroller::AccImg)
      .field("GameImg", &StartImagecontroller::GameImg)
      .staticField("firstcount", &StartImagecontroller::firstcount)
      .field("privacyUrl", &StartImagecontroller::privacyUrl)
      .method("On_AgreeButton", &StartImagecontroller::On_AgreeButton)
      .method("On_PrivacyButton", &StartImagecontroller::On_PrivacyButton)
      .method("On_NativeBanRun", &StartImagecontroller::On_NativeBanRun)
      .method("companyimagefadein", &StartImagecontroller::companyimagefadein)
      .method("load_gameimage", &StartImagecontroller::load_gameimage)
      .method("gameimagefadein", &StartImagecontroller::gameimagefadein);
}

void StartImagecontroller::awake() {
  if (firstcount != 0) {
    world().scenes().loadScene(1);
    return;
  }
  firstcount = 1;
  // Any stored value other than 1 counts as no consent: the panel stays up and waits.
  if (ProgressKeys::get(world(), ProgressKeys::GDPRConsentAd) == 1) {
    // The first delay is the only difference between the two ways in: the steps fall at 5, 6 and 7
    // here, and at 1, 2 and 3 after Agree.
    showSplash(5);
    return;
  }
  // Nothing else happens until Agree: a headless run's log says where it stands.
  log().info("Privacy consent panel shown; waiting for Agree");
}

void StartImagecontroller::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!startimage) ctx.error(path + ".startimage", "expected an object with an Image component");
  if (!PrivacyObj) ctx.error(path + ".PrivacyObj", "expected a scene object");
}

// Sets the flag before anything is shown or scheduled, so an Agree call that comes later returns
// early, also when the splash began from stored consent.
void StartImagecontroller::showSplash(float firstStep) {
  splashStarted_ = true;
  if (PrivacyObj) PrivacyObj->setActive(false);
  if (startimage) startimage->object().setActive(true);
  invoke("companyimagefadein", firstStep);
}

// A second tap (or a call once the splash runs) would start the network and the menu twice.
void StartImagecontroller::On_AgreeButton() {
  if (splashStarted_) return;
  ProgressKeys::set(world(), ProgressKeys::GDPRConsentAd, 1);
  showSplash(1);
}

void StartImagecontroller::On_PrivacyButton() {
  world().app().openUrl(privacyUrl);
}

void StartImagecontroller::On_NativeBanRun() {}

void StartImagecontroller::companyimagefadein() {
  // The next step is scheduled before the ads are touched and does not depend on them: without a
  // manager the chain still reaches the menu.
  invoke("load_gameimage", 1);
  if (AdsManager* manager = AdsManager::Get("InitializeAds")) manager->InitializeAds();
}

void StartImagecontroller::load_gameimage() {
  if (startimage) startimage->picture = GameImg;
  invoke("gameimagefadein", 1);
}

void StartImagecontroller::gameimagefadein() {
  world().scenes().loadScene(1);
}

}  // namespace mc
