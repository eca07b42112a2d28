#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/services/ad_fill_rules.h"
#include "platform/services/ad_position.h"
#include "platform/services/ad_types.h"

namespace mc {

class World;
class Object;
class BannerView;
class FullScreenAd;
class InterstitialAd;
class RewardedAd;

// The in-process ad network client: it answers loads from its fill rules after a latency in
// real time and shows ads as UI objects. Every callback is delivered on the main loop, in frame
// step 2, never inside the call that asked for it.
class AdNetwork : public WorldSystem {
 public:
  // Test ad-unit identifiers, per format and platform.
  static constexpr const char* kTestBannerAndroid = "mc-test-android/banner";
  static constexpr const char* kTestInterstitialAndroid = "mc-test-android/interstitial";
  static constexpr const char* kTestRewardedAndroid = "mc-test-android/rewarded";
  static constexpr const char* kTestAppOpenAndroid = "mc-test-android/app-open";
  static constexpr const char* kTestBannerIos = "mc-test-ios/banner";
  static constexpr const char* kTestInterstitialIos = "mc-test-ios/interstitial";
  static constexpr const char* kTestRewardedIos = "mc-test-ios/rewarded";
  static constexpr const char* kTestAppOpenIos = "mc-test-ios/app-open";
  // The settings file in the data directory.
  static constexpr const char* kSettingsFile = "ads.json";

  using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;
  using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>;

  struct Settings {
    float initLatency = 0.3f;       // real seconds until initialisation completes
    float loadLatency = 0.5f;       // real seconds until a load answers
    float fullScreenSeconds = 5.f;  // real seconds a full-screen ad stays up unless closed
  };

  // One load request as the client saw it (for tests and the request log).
  struct LoadRecord {
    AdFormat format;
    std::string unitId;
    int floor;
    bool filled;
  };

  explicit AdNetwork(World& world);
  ~AdNetwork() override;
  static AdNetwork& of(World& world);
  int priority() const override { return -80; }  // after input and pointer events
  void sampleInput() override;

  // Fill rules in the --ads form (see AdFillRules); false with `error` when it is malformed.
  bool applyFillRules(std::string_view text, std::string& error);
  const AdFillRules& rules() const { return rules_; }
  Settings settings;

  void initialize(std::function<void()> onComplete);
  bool initialized() const { return initialized_; }

  std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position);
  void loadInterstitial(std::string unitId, AdRequest request, InterstitialLoaded onLoaded);
  void loadRewarded(std::string unitId, AdRequest request, RewardedLoaded onLoaded);

  const std::vector<LoadRecord>& loads() const { return loads_; }
  int loadCount(AdFormat format) const;

  // Used by the ads themselves.
  World& world() const { return world_; }
  void post(float delaySeconds, std::function<void()> fn);
  // Decides a load: records it and gives the error when it fails.
  bool answerLoad(AdFormat format, const std::string& unitId, int floor, AdError& error);
  // A full-screen ad on screen is kept alive by the client until it closes.
  int registerFullScreen(std::shared_ptr<FullScreenAd> ad);
  void unregisterFullScreen(int id);
  void closeFullScreen(int id);
  const std::shared_ptr<bool>& aliveFlag() const { return alive_; }

 private:
  void readSettingsFile();
  void logLine(const std::string& text) const;

  World& world_;
  AdFillRules rules_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::function<void()>> initWaiters_;
  std::map<std::pair<double, uint64_t>, std::function<void()>> pending_;
  uint64_t nextPost_ = 0;
  std::vector<LoadRecord> loads_;
  std::map<int, std::shared_ptr<FullScreenAd>> fullScreen_;
  int nextFullScreen_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mc
