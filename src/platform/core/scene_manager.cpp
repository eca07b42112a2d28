/*
 * Turns requests for a scene into a rebuilt world. Direct requests only store an index, background
 * ones start a SceneLoad, and applyPending carries out at most one switch per call. The paths meet
 * in build, which reads and checks the whole document before it clears the old scene, so bad data
 * leaves that scene in place. Errors go through reject to the log and the onDataError callback.
 */
#include "platform/core/scene_manager.h"

#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "platform/core/world.h"

namespace mc {

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

// Collects the errors of all entries before reporting them. An unreadable file or a missing scenes
// array leaves the previous list untouched.
bool SceneManager::readBuildList() {
  const std::string file = world_.settings().assetsDir + "/build.json";
  nlohmann::json j;
  std::string error;
  std::vector<std::string> errors;
  if (!readJsonFile(file, j, error)) {
    errors.push_back(error);
  } else if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    errors.push_back(file + ": scenes: expected an array of scene names");
  } else {
    buildList_.clear();
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
      const auto& name = j["scenes"][i];
      // The name becomes part of a path in fileOf, so separators and ".." are refused to keep it
      // inside the scenes directory.
      if (!name.is_string() || name.get<std::string>().empty() ||
          name.get<std::string>().find_first_of("/\\") != std::string::npos ||
          name.get<std::string>().find("..") != std::string::npos)
        errors.push_back(file + ": scenes[" + std::to_string(i) + "]: expected a scene name");
      else
        buildList_.push_back(name.get<std::string>());
    }
  }
  if (!errors.empty()) reject(errors);
  return errors.empty();
}

// Returns the first match when a name is listed twice, and -1 when it is absent.
int SceneManager::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

// Does not check the index; callers go through validIndex first.
std::string SceneManager::fileOf(int buildIndex) const {
  return world_.settings().assetsDir + "/scenes/" + buildList_[buildIndex] + ".json";
}

bool SceneManager::validIndex(int buildIndex, const char* what) const {
  if (buildIndex >= 0 && buildIndex < sceneCount()) return true;
  world_.log().error(std::string("Cannot ") + what + " scene with build index " +
                     std::to_string(buildIndex) + ": the build list has " +
                     std::to_string(sceneCount()) + " scenes");
  return false;
}

bool SceneManager::loadScene(int buildIndex) {
  if (!validIndex(buildIndex, "load")) return false;
  // Only the latest request is kept: a second call before applyPending replaces the first.
  pending_ = buildIndex;
  return true;
}

bool SceneManager::loadScene(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) {
    world_.log().error("Cannot load scene \"" + std::string(name) + "\": not in the build list");
    return false;
  }
  return loadScene(index);
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
  if (!validIndex(buildIndex, "load")) return nullptr;
  // The worker starts in this constructor, with steppedLoads as it is now; changing the flag later
  // affects only later loads.
  auto load = std::make_shared<SceneLoad>(buildIndex, buildList_[buildIndex], fileOf(buildIndex),
                                          steppedLoads);
  loads_.push_back(load);
  return load;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) {
    world_.log().error("Cannot load scene \"" + std::string(name) + "\": not in the build list");
    return nullptr;
  }
  return loadSceneAsync(index);
}

bool SceneManager::loadNow(int buildIndex) {
  if (!validIndex(buildIndex, "load")) {
    reject({"build index " + std::to_string(buildIndex) + " is not in the build list"});
    return false;
  }
  // Inside a frame (or a destruction pass) the old scene's components are being walked: the
  // switch waits for the end of the frame, as a requested change does. Asked for by a hook of a
  // commit or an activation change outside those, it waits for the end of that walk.
  if (world_.walking()) {
    (world_.walkingFrame() ? pending_ : afterHookWalk_) = buildIndex;
    // True here means the request was stored, not that the scene loaded; a data error shows up
    // later through reject.
    return true;
  }
  // A direct load replaces whatever background load is in flight.
  loads_.clear();
  // Background loads have been dropped by this point, even if the file read below fails.
  nlohmann::json document;
  std::string error;
  if (!readJsonFile(fileOf(buildIndex), document, error)) {
    reject({error});
    return false;
  }
  return build(buildIndex, document, fileOf(buildIndex));
}

bool SceneManager::build(int buildIndex, const nlohmann::json& document, const std::string& file) {
  ObjectReader reader(world_, file);
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    reader.error("objects", "expected an array of object descriptions");
  } else {
    for (auto& [key, value] : document.items())
      if (key != "objects") reader.error(key, "expected only \"objects\" at the top level");
    const auto& list = document["objects"];
    for (size_t i = 0; i < list.size(); ++i)
      reader.readObject(list[i], "objects[" + std::to_string(i) + "]");
    // Runs after the loop so that the objects of the whole array have been read, including those
    // listed later.
    reader.resolveFields();
  }
  // The last point at which the load can be refused; from clearScene on, the old scene is gone.
  if (reader.failed()) {
    reject(reader.errors());
    return false;
  }
  world_.clearScene();
  // Set before commit, so hooks that run during it already see the new scene and load count.
  active_ = {buildList_[buildIndex], buildIndex};
  ++loadCount_;
  world_.commit(reader.takeObjects());
  return true;
}

void SceneManager::reject(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) world_.log().error(e);
  if (onDataError) onDataError(errors);
}

void SceneManager::applyAfterHookWalk() {
  // The field is reset before the load because hooks run by that load may store a new request
  // here, which must survive for the next call.
  if (afterHookWalk_ >= 0) loadNow(std::exchange(afterHookWalk_, -1));
}

void SceneManager::applyPending() {
  for (auto& load : loads_) load->advance();
  // A direct load wins over background loads requested in the same frame.
  if (pending_ >= 0) {
    // Cleared first for the same reason: a request made while loading stays pending instead of
    // being overwritten afterwards.
    int index = std::exchange(pending_, -1);
    loadNow(index);
    return;
  }
  for (size_t i = 0; i < loads_.size(); ++i) {
    // A shared copy, since erasing the list entry below may drop the only other reference.
    auto load = loads_[i];
    // A load that is unfinished or held back does not block later ones; the first in request order
    // that can switch is taken.
    if (!load->ready() || !load->allowSceneActivation) continue;
    // Removed before build, whose hooks may request further loads and so change loads_.
    loads_.erase(loads_.begin() + static_cast<long>(i));
    if (!load->error().empty())
      reject({load->error()});
    else
      build(load->buildIndex(), load->document(), load->file());
    // Also reached when the data was rejected, so code waiting on isDone does not wait forever;
    // error() holds a read or parse failure.
    load->markDone();
    return;
  }
}

}  // namespace mc
