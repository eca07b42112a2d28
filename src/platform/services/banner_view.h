#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/services/ad_position.h"
#include "platform/services/ad_types.h"

namespace mc {

class AdNetwork;
class Object;

// A banner or medium rectangle of the ad network client. It shows as a UI object at its position
// once it has loaded and while it is shown; events come on the main loop.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(AdNetwork& network, std::string unitId, AdSize size, AdPosition position);
  ~BannerView();

  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;

  void load(AdRequest request);
  void show();
  void hide();
  void setPosition(AdPosition position);
  // Removes its UI object; later calls do nothing.
  void destroy();

  const std::string& unitId() const { return unitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool loaded() const { return loaded_; }
  bool visible() const { return visible_; }
  bool destroyed() const { return destroyed_; }
  // Its UI object while one exists (after the first successful load).
  Object* view() const { return view_.get(); }

 private:
  bool networkAlive() const { return alive_ && *alive_; }
  void finishLoad(int floor);
  void refreshView();

  AdNetwork* network_;
  std::shared_ptr<bool> alive_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  bool loading_ = false;
  bool loaded_ = false;
  bool visible_ = true;  // a new view shows itself once loaded, unless hidden
  bool destroyed_ = false;
  Ref<Object> view_;
};

}  // namespace mc
