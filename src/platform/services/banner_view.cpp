/*
 * Loads a banner through the ad network and mirrors its state in one UI object. load posts a
 * delayed answer to finishLoad, and a success leads to refreshView, which creates the object the
 * first time and afterwards only moves it and switches it on or off. show, hide and setPosition
 * record the wish and call refreshView, so they may come before the ad has loaded. network_ is a
 * plain pointer, so load, destroy and refreshView check the shared alive flag before using it.
 */
#include "platform/services/banner_view.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/services/ad_network.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace mc {

namespace {

// Screen anchor of a position, in viewport units ((0,0) bottom left, (1,1) top right).
Vector3 anchor(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return {0.5f, 1, 0};
    case AdPosition::Bottom:
      return {0.5f, 0, 0};
    case AdPosition::TopLeft:
      return {0, 1, 0};
    case AdPosition::TopRight:
      return {1, 1, 0};
    case AdPosition::BottomLeft:
      return {0, 0, 0};
    case AdPosition::BottomRight:
      return {1, 0, 0};
    case AdPosition::Center:
      return {0.5f, 0.5f, 0};
  }
  // Reached only by a value outside the enumerators, which is then placed like Top.
  return {0.5f, 1, 0};
}

const char* viewName(AdSize size) {
  switch (size) {
    case AdSize::SmartBanner:
      return "AdSmartBanner";
    case AdSize::Banner:
      return "AdBanner";
    case AdSize::MediumRectangle:
      return "AdRect";
  }
  return "AdBanner";
}

}  // namespace

BannerView::BannerView(AdNetwork& network, std::string unitId, AdSize size, AdPosition position)
    : network_(&network),
      alive_(network.aliveFlag()),
      unitId_(std::move(unitId)),
      size_(size),
      position_(position) {}

// The UI object belongs to the world; it is removed by destroy(), not by dropping the handle.
BannerView::~BannerView() = default;

void BannerView::load(AdRequest request) {
  // A call while a load is pending is dropped, so one answer at most is outstanding.
  if (destroyed_ || !networkAlive() || loading_) return;
  loading_ = true;
  // The pending callback must not keep a dropped view alive, so it holds a weak pointer and does
  // nothing once the view is gone.
  std::weak_ptr<BannerView> self = weak_from_this();
  int floor = request.floor;
  network_->post(network_->settings.loadLatency, [self, floor] {
    if (auto view = self.lock()) view->finishLoad(floor);
  });
}

void BannerView::finishLoad(int floor) {
  loading_ = false;
  if (destroyed_) return;
  AdError error;
  const AdFormat format = size_ == AdSize::MediumRectangle ? AdFormat::Rect : AdFormat::Banner;
  // Handlers may drop the last handle to this view.
  std::shared_ptr<BannerView> keep = shared_from_this();
  if (!network_->answerLoad(format, unitId_, floor, error)) {
    // The handler is called through a copy, so it may replace or clear the member while it runs.
    // loaded_ stays as it was: a failed reload leaves an earlier ad in place.
    if (auto failed = onAdFailedToLoad) failed(error);
    return;
  }
  loaded_ = true;
  refreshView();
  if (auto done = onAdLoaded) done();
}

void BannerView::show() {
  visible_ = true;
  refreshView();
}

void BannerView::hide() {
  visible_ = false;
  refreshView();
}

void BannerView::setPosition(AdPosition position) {
  position_ = position;
  refreshView();
}

void BannerView::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (Object* v = view_.get(); v && networkAlive()) network_->world().destroy(*v);
  view_.reset();
}

void BannerView::refreshView() {
  if (destroyed_ || !loaded_ || !networkAlive()) return;
  Object* v = view_.get();
  if (!v) {
    v = &network_->world().createObject(viewName(size_));
    v->surviveSceneLoads();
    Image& picture = v->addComponent<Image>();
    picture.picture = size_ == AdSize::MediumRectangle ? "ad_rect" : "ad_banner";
    picture.preserveAspect = false;  // the ad fills its slot, a smart banner the screen's width
    // Searching from position 0 backwards matches only a prefix: "mc-test-1" is labelled "Test
    // Ad", "my-mc-test-1" just "Ad".
    v->addComponent<Label>().text = unitId_.rfind("mc-test-", 0) == 0 ? "Test Ad" : "Ad";
    view_.reset(v);
  }
  v->transform().setPosition(anchor(position_));
  v->setActive(visible_);
}

}  // namespace mc
