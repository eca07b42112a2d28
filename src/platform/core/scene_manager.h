#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_load.h"

namespace mc {

class World;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

// The build list (assets/build.json) and scene changes. A change requested during a frame
// happens at its end; a scene with bad data is rejected and the current one stays.
class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  // Reads assets/build.json: {"scenes": ["Start", "MainMenu", ...]}; false on bad data.
  bool readBuildList();
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  int buildIndexOf(std::string_view name) const;
  const SceneInfo& activeScene() const { return active_; }
  int loadCount() const { return loadCount_; }

  bool loadScene(int buildIndex);
  bool loadScene(std::string_view name);
  std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);

  // Loads at once (start-up); false with the errors logged and passed to onDataError.
  bool loadNow(int buildIndex);

  // Frame step 10.
  void applyPending();
  // A direct load that a hook asked for during a commit or an activation change between frames
  // (or at a frame end), once that walk is over.
  void applyAfterHookWalk();

  // Called with the error lines whenever scene data is rejected (the runner exits 2).
  std::function<void(const std::vector<std::string>&)> onDataError;
  // Stepped background loads (one chunk per frame) for reproducible headless runs.
  bool steppedLoads = false;

 private:
  std::string fileOf(int buildIndex) const;
  bool validIndex(int buildIndex, const char* what) const;
  bool build(int buildIndex, const nlohmann::json& document, const std::string& file);
  void reject(const std::vector<std::string>& errors);

  World& world_;
  std::vector<std::string> buildList_;
  SceneInfo active_;
  int pending_ = -1;
  int afterHookWalk_ = -1;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  int loadCount_ = 0;
};

}  // namespace mc
