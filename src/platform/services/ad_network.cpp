/*
 * Plays an ad network inside the process: requests become delayed callbacks in one time-ordered
 * queue, which sampleInput() runs once they are due. Loads wait out their latency there, then
 * answerLoad() settles them from the initialisation state, the unit id and the fill rules, and the
 * caller gets either an ad or an error. Settings and rules start from an optional file read at
 * construction. Full-screen ads are held by id until they are unregistered.
 */
#include "platform/services/ad_network.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"
#include "platform/core/world.h"
#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/rewarded_ad.h"

namespace mc {

namespace {

AdError noFill() {
  return {3, "No fill.", "No fill."};
}

}  // namespace

AdNetwork::AdNetwork(World& world) : world_(world) {
  readSettingsFile();
}

// Holders of aliveFlag() share this bool, so they can still read it after the network is gone.
AdNetwork::~AdNetwork() {
  *alive_ = false;
}

AdNetwork& AdNetwork::of(World& world) {
  return world.system<AdNetwork>();
}

bool AdNetwork::applyFillRules(std::string_view text, std::string& error) {
  return rules_.apply(text, error);
}

void AdNetwork::readSettingsFile() {
  if (world_.settings().dataDir.empty()) return;
  const std::string path = world_.settings().dataDir + "/" + kSettingsFile;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  // A bad file is reported and ignored as a whole: the client keeps its defaults.
  auto reject = [&](const std::string& where, const std::string& what) {
    world_.log().error(std::string(kSettingsFile) + ": " + where + ": " + what);
  };
  nlohmann::json j;
  std::string text, problem;
  if (!readDataFile(path, text, problem) || !parseJson(text, j, problem))
    return reject("(file)", problem);
  if (!j.is_object()) return reject("json", "expected a JSON object");
  // Values gather in copies that are committed at the end, so a bad "fill" after a valid latency
  // changes nothing.
  Settings next = settings;
  for (auto [key, field] :
       {std::pair{"initLatency", &next.initLatency}, std::pair{"loadLatency", &next.loadLatency},
        std::pair{"fullScreenSeconds", &next.fullScreenSeconds}}) {
    if (!j.contains(key)) continue;
    float seconds = 0;
    if (!jsonFloat(j[key], seconds) || seconds < 0)
      return reject(std::string("json.") + key, "expected a number of seconds, 0 or more");
    *field = seconds;
  }
  AdFillRules rules = rules_;
  if (j.contains("fill")) {
    std::string error;
    if (!j["fill"].is_string()) return reject("json.fill", "expected a text");
    if (!rules.apply(j["fill"].get<std::string>(), error)) return reject("json.fill", error);
  }
  settings = next;
  rules_ = rules;
}

void AdNetwork::logLine(const std::string& text) const {
  if (rules_.logRequests()) world_.log().info("Ad network: " + text);
}

// Keyed by due time, then by a rising number, so callbacks due at the same moment run in the order
// they were posted.
void AdNetwork::post(float delaySeconds, std::function<void()> fn) {
  pending_.emplace(std::pair{world_.time().unscaledTime + delaySeconds, nextPost_++},
                   std::move(fn));
}

void AdNetwork::sampleInput() {
  // Only callbacks posted before this pass run in it, so a zero latency cannot loop.
  const uint64_t limit = nextPost_;
  // The small margin lets a callback whose due time is off by rounding still run in this pass.
  const double now = world_.time().unscaledTime + 1e-9;
  for (auto it = pending_.begin(); it != pending_.end() && it->first.first <= now;) {
    // Posted during this pass: with a limit of 7, numbers 7 and up wait for the next
    // sampleInput().
    if (it->first.second >= limit) {
      ++it;
      continue;
    }
    // Taken out of the map before it runs, because the callback may change `pending_` itself; for
    // the same reason the scan restarts from the front afterwards.
    std::function<void()> fn = std::move(it->second);
    pending_.erase(it);
    fn();
    it = pending_.begin();
  }
}

void AdNetwork::initialize(std::function<void()> onComplete) {
  if (initialized_) {
    if (onComplete) post(0, std::move(onComplete));
    return;
  }
  if (onComplete) initWaiters_.push_back(std::move(onComplete));
  // Callers that arrive during the wait only join the waiters, so one posted callback serves them
  // all.
  if (initializing_) return;
  initializing_ = true;
  logLine("initialising");
  post(settings.initLatency, [this] {
    initialized_ = true;
    logLine("initialised");
    // Moved to a local first, so the loop does not walk a member that a waiter could reach by
    // calling back into the network.
    auto waiters = std::move(initWaiters_);
    initWaiters_.clear();
    for (auto& w : waiters) w();
  });
}

std::shared_ptr<BannerView> AdNetwork::createBanner(std::string unitId, AdSize size,
                                                    AdPosition position) {
  return std::make_shared<BannerView>(*this, std::move(unitId), size, position);
}

// The first check that fails picks the error, so an empty id before initialisation reports code 0,
// not 1. Failed loads are recorded as well, and `error` is left alone when the load fills.
bool AdNetwork::answerLoad(AdFormat format, const std::string& unitId, int floor, AdError& error) {
  bool filled = initialized_ && !unitId.empty() && rules_.fills(format, floor);
  if (!initialized_)
    error = {0, "The ad network is not initialised.", "Internal error."};
  else if (unitId.empty())
    error = {1, "The ad unit identifier is empty.", "Invalid request."};
  else if (!filled)
    error = noFill();
  loads_.push_back({format, unitId, floor, filled});
  logLine(std::string(adFormatName(format)) + " floor " + std::to_string(floor) + " " + unitId +
          (filled ? ": filled" : ": " + error.cause));
  return filled;
}

// Counts failed loads too, but not those still waiting out their latency.
int AdNetwork::loadCount(AdFormat format) const {
  int n = 0;
  for (const LoadRecord& r : loads_) n += r.format == format;
  return n;
}

template <class Ad, class Callback>
static void loadFullScreen(AdNetwork& network, AdFormat format, std::string unitId,
                           AdRequest request, Callback onLoaded) {
  // The outcome is decided when the latency ends, not at the request. With the default settings,
  // initialize() and a load called together complete at 0.3 and 0.5 seconds, so that load can
  // still fill.
  network.post(network.settings.loadLatency, [&network, format, unitId, request, onLoaded] {
    AdError error;
    if (!network.answerLoad(format, unitId, request.floor, error)) {
      if (onLoaded) onLoaded(nullptr, &error);
      return;
    }
    auto ad = std::make_shared<Ad>(network, unitId);
    if (onLoaded) onLoaded(ad, nullptr);
  });
}

void AdNetwork::loadInterstitial(std::string unitId, AdRequest request,
                                 InterstitialLoaded onLoaded) {
  loadFullScreen<InterstitialAd>(*this, AdFormat::Interstitial, std::move(unitId), request,
                                 std::move(onLoaded));
}

void AdNetwork::loadRewarded(std::string unitId, AdRequest request, RewardedLoaded onLoaded) {
  loadFullScreen<RewardedAd>(*this, AdFormat::Rewarded, std::move(unitId), request,
                             std::move(onLoaded));
}

// Ids count up from 1 and are not handed out again after an ad is unregistered.
int AdNetwork::registerFullScreen(std::shared_ptr<FullScreenAd> ad) {
  fullScreen_[nextFullScreen_] = std::move(ad);
  return nextFullScreen_++;
}

void AdNetwork::unregisterFullScreen(int id) {
  fullScreen_.erase(id);
}

// An unknown or already unregistered id is ignored. The local pointer keeps the ad alive while
// close() drops the map's reference.
void AdNetwork::closeFullScreen(int id) {
  auto it = fullScreen_.find(id);
  if (it == fullScreen_.end()) return;
  std::shared_ptr<FullScreenAd> ad = it->second;  // close() unregisters it
  ad->close();
}

}  // namespace mc
