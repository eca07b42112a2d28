/*
 * Puts a full-screen ad on screen once and takes it down by whichever comes first: the close
 * button, the timer or destroy. present builds the UI and posts the timer; close and the timer
 * both go through finish, which removes the UI, unregisters the ad and then raises the events.
 * showing_ is the guard that lets only one of these paths do the teardown.
 */
#include "platform/services/full_screen_ad.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_view.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace mc {

FullScreenAd::FullScreenAd(AdNetwork& network, AdFormat format, std::string unitId)
    : network_(&network),
      alive_(network.aliveFlag()),
      format_(format),
      unitId_(std::move(unitId)) {}

FullScreenAd::~FullScreenAd() = default;

bool FullScreenAd::canShowAd() const {
  return *alive_ && !shown_ && !destroyed_;
}

bool FullScreenAd::present() {
  if (!canShowAd()) return false;
  // shown_ is never reset, so canShowAd stays false after the ad has closed.
  shown_ = showing_ = true;
  // Registered before the UI is built because the close button's AdView needs the id to name this
  // ad.
  id_ = network_->registerFullScreen(shared_from_this());
  World& world = network_->world();
  Object& root =
      world.createObject(format_ == AdFormat::Rewarded ? "AdRewarded" : "AdInterstitial");
  root.surviveSceneLoads();
  root.transform().setPosition({0.5f, 0.5f, 0});  // centre of the screen, covering it
  Image& backdrop = root.addComponent<Image>();
  backdrop.picture = "ad_fullscreen";
  backdrop.preserveAspect = false;  // the ad covers the screen
  root.addComponent<Label>().text = unitId_.rfind("mc-test-", 0) == 0 ? "Test Ad" : "Ad";
  Object& close = world.createObject("Close", &root.transform());
  close.transform().setLocalPosition({0.45f, 0.45f, 0});
  close.addComponent<Image>().picture = "ad_close";
  close.addComponent<AdView>().adId = id_;
  close.addComponent<Button>().onClick.push_back({Ref<Object>(close), "AdView", "close", {}});
  view_.reset(&root);
  // A weak pointer, so the timer does not prolong the ad's life.
  std::weak_ptr<FullScreenAd> self = weak_from_this();
  network_->post(network_->settings.fullScreenSeconds, [self] {
    if (auto ad = self.lock()) ad->finish(true);
  });
  return true;
}

void FullScreenAd::close() {
  finish(false);
}

void FullScreenAd::finish(bool ranToEnd) {
  // After an early close the timer still fires and ends here, so no reward or second closing event
  // follows.
  if (!showing_ || !*alive_) return;
  showing_ = false;
  removeView();
  // Keeps this ad alive through its own closing handlers, which may drop it.
  std::shared_ptr<FullScreenAd> self = shared_from_this();
  network_->unregisterFullScreen(id_);
  if (ranToEnd) completed();
  if (auto closed = onAdFullScreenContentClosed) closed();
}

void FullScreenAd::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Takes a visible ad down without completed or the closing event; only finish raises those.
  if (showing_ && *alive_) {
    showing_ = false;
    removeView();
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    network_->unregisterFullScreen(id_);
  }
}

void FullScreenAd::removeView() {
  if (Object* v = view_.get()) network_->world().destroy(*v);
  view_.reset();
}

}  // namespace mc
