#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/services/ad_types.h"

namespace mc {

class AdNetwork;
class Object;

// A loaded interstitial or rewarded ad. Shown, it covers the screen until its close button is
// clicked or its time runs out (real time), then raises onAdFullScreenContentClosed.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(AdNetwork& network, AdFormat format, std::string unitId);
  virtual ~FullScreenAd();

  std::function<void()> onAdFullScreenContentClosed;

  // Loaded, not shown yet, not destroyed: each ad shows once.
  bool canShowAd() const;
  void destroy();
  // Closes it now if it is up (the close button's path).
  void close();

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  bool showing() const { return showing_; }
  Object* view() const { return view_.get(); }

 protected:
  // False when it cannot show; otherwise it is up and its time runs.
  bool present();
  // Runs just before the closing event when the ad ran to its end.
  virtual void completed() {}

 private:
  void finish(bool ranToEnd);
  void removeView();

  AdNetwork* network_;
  std::shared_ptr<bool> alive_;
  AdFormat format_;
  std::string unitId_;
  bool shown_ = false;
  bool showing_ = false;
  bool destroyed_ = false;
  int id_ = 0;
  Ref<Object> view_;
};

}  // namespace mc
