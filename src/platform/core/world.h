#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/frame_profile.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/ordered_list.h"
#include "platform/core/random.h"
#include "platform/core/routine_runner.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/core/type_info.h"
#include "platform/core/world_system.h"

namespace mc {

class PreferenceStore;
class SceneManager;
class TemplateLibrary;
class Application;
struct TemplateRef;

struct WorldSettings {
  std::string assetsDir = "assets";
  std::string dataDir;  // empty: the preference store stays in memory
  uint64_t seed = 0;
  bool echoLog = false;
};

// Owns the objects of the running game and runs the frame (see world_frame.cpp).
class World {
 public:
  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this process; game code that has no component at hand reaches it here.
  static World& current();
  static bool exists();

  // Runs one frame with the given real frame time (pass 1.0 / fps, not 1.0f / fps: the clocks
  // add it exactly).
  void frame(double unscaledDeltaTime);

  const Time& time() const { return time_; }
  // Frames report their systems' and moments' times to the profile until it is set to null.
  void setProfile(FrameProfile* profile) { profile_ = profile; }
  void setTimeScale(float scale);

  // Creates an active, empty object at once (awake runs for components added later).
  Object& createObject(std::string name, Transform* parent = nullptr);
  // How many objects have been destroyed so far: a cheap test for whether pointers kept to
  // objects may have gone stale.
  uint64_t destroyedObjects() const { return destroyedObjects_; }
  // Deep copy of an object tree; references inside the tree point into the copy.
  Object& instantiate(const Object& original, Transform* parent = nullptr);
  Object& instantiate(const Object& original, Vector3 position, Quaternion rotation,
                      Transform* parent = nullptr);
  Object* instantiate(const TemplateRef& source, Transform* parent = nullptr);
  Object* instantiate(const TemplateRef& source, Vector3 position, Quaternion rotation,
                      Transform* parent = nullptr);
  // Takes effect at the end of the frame, or after `delay` seconds of scaled time.
  void destroy(Object& object, float delay = 0);
  void destroy(Component& component, float delay = 0);

  // Look-ups among committed objects, in creation order; inactive objects are skipped.
  Object* find(std::string_view nameOrPath) const;
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  int countWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  // The first live component of a class (the runner's `call`, `set` and `expect`).
  Component* findComponent(const TypeInfo& type, bool includeInactive = true) const;
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  std::vector<Object*> roots() const;

  template <class S>
  S& system();
  template <class S>
  S* findSystem() const;

  Log& log() { return log_; }
  Random& random() { return random_; }
  PreferenceStore& prefs() { return *prefs_; }
  SceneManager& scenes() { return *scenes_; }
  TemplateLibrary& templates() { return *templates_; }
  Application& app() { return *app_; }
  const WorldSettings& settings() const { return settings_; }

  // Runs every component's application-quit moment and saves the preference store.
  void quit();

  // Engine internals: objects built from data join the world here (all at once, then awake).
  void commit(std::vector<std::unique_ptr<Object>> objects);
  // Destroys every object that does not survive scene loads: at once between frames, at the end
  // of the frame when asked for while the engine walks its lists.
  void clearScene();
  // True while a frame runs (before its end step), destructions are being applied or the world
  // tears down: scene changes asked for meanwhile wait for the end of the frame.
  bool walkingFrame() const {
    return (time_.inFrame && !atFrameEnd_) || destroyDepth_ > 0 || tearingDown_;
  }
  // Also true while a commit or an activation change outside those runs hooks: scene changes
  // asked for meanwhile wait for the end of that walk.
  bool walking() const { return walkingFrame() || hookWalks_ > 0; }
  // What the frame's lists disagree with the objects on, one line each; empty when they agree.
  // Debug and asan builds check it at the end of every frame and stop on the first problem.
  std::vector<std::string> inconsistencies() const;

 private:
  friend class Component;
  friend class Object;
  // The two halves of `inconsistencies`: the moment and start lists, then the objects.
  void checkLists(std::vector<std::string>& out) const;
  void checkObjects(std::vector<std::string>& out) const;

  struct DelayedDestroy {
    Ref<Object> object;
    Ref<Component> component;
    double due;
  };

  Object& copyObject(const Object& original, Transform* parent, const Vector3* position,
                     const Quaternion* rotation);
  void runStarts();
  void runPhysics();
  template <Hooks::Batch Hooks::*Hook>
  void runMoment(std::vector<std::vector<Component*>>& lists);
  void addToMoments(Component& c);
  void activate(Object& object);
  void deactivate(Object& object);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void processDestroys();
  // Destruction in two steps: retire (hooks, calls and routines cancelled, references dead),
  // then, for the whole batch, drop the retired from the moment lists and free them.
  void retire(Object& object);
  void retire(Component& component);
  void compactMoments();
  // Marks a walk that runs awake, enable or disable hooks (a commit, an activation change); the
  // scene changes they ask for outside a frame's walks run once the outermost one ends.
  struct HookWalk {
    explicit HookWalk(World& world) : world(world) { ++world.hookWalks_; }
    ~HookWalk() {
      if (--world.hookWalks_ == 0) world.afterHookWalk();
    }
    HookWalk(const HookWalk&) = delete;
    HookWalk& operator=(const HookWalk&) = delete;
    World& world;
  };
  void afterHookWalk();
  void checkFrame() const;
  void freeRetired();
  // Teardown refuses what its own hooks create: the object joins already destroyed.
  void bornRetired(Object& object);
  bool tearingDown() const { return tearingDown_ || clearing_; }
  void attach(Component& c);
  void registerTag(Object& object);
  void unregisterTag(Object& object);
  WorldSystem& addSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
  // Index walk: a system created by a hook joins without invalidating the walk. One that sorts
  // before the system being visited moves the walk's index along with it (addSystem), so no
  // system is visited twice; it takes part from the next walk on.
  template <class F>
  void forEachSystem(F&& f) {
    const size_t outer = systemWalk_;
    for (systemWalk_ = 0; systemWalk_ < systemOrder_.size(); ++systemWalk_) {
      WorldSystem& system = *systemOrder_[systemWalk_];
      if (!profile_) {
        f(system);
        continue;
      }
      const double start = FrameProfile::clock();
      f(system);
      profile_->systemRan(system, FrameProfile::clock() - start);
    }
    systemWalk_ = outer;
  }

  WorldSettings settings_;
  Time time_;
  double physicsAccumulator_ = 0;
  double timeScale_ = 1;    // the time scale as the decimal it was set to
  double scaledFrame_ = 0;  // this frame's scaled time, exact
  double carry_[3] = {};    // rounding carried by the running clocks
  Log log_;
  Random random_;
  Scheduler scheduler_;
  RoutineRunner routines_{time_};
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::unique_ptr<Application> app_;

  std::vector<std::unique_ptr<Object>> objects_;
  // Per tag, committed objects in the order they took it.
  std::map<std::string, OrderedList<Object, &Object::tagSlot_>, std::less<>> tagged_;
  uint64_t nextSequence_ = 1;
  uint64_t destroyedObjects_ = 0;

  // Per-moment lists of started components, one bucket per class in dispatch order.
  std::vector<std::vector<Component*>> fixedUpdates_, updates_, lateUpdates_, afterRenders_, guis_;
  using MomentLists = std::vector<std::vector<Component*>>;
  std::array<MomentLists*, 5> momentLists() {
    return {&fixedUpdates_, &updates_, &lateUpdates_, &afterRenders_, &guis_};
  }
  std::vector<Component*> pendingStarts_;
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  bool momentsDirty_ = false;
  bool tearingDown_ = false;  // the world's destructor runs
  bool clearing_ = false;     // a scene's objects are being destroyed
  bool clearPending_ = false;
  bool clearAfterHookWalk_ = false;
  bool atFrameEnd_ = false;
  int destroyDepth_ = 0;
  int hookWalks_ = 0;

  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
  std::vector<WorldSystem*> systemOrder_;  // by priority, then creation
  static constexpr size_t kNoSystemWalk = static_cast<size_t>(-1);
  size_t systemWalk_ = kNoSystemWalk;  // the index forEachSystem visits
  FrameProfile* profile_ = nullptr;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
    for (auto& c : o->components_)
      if (auto t = dynamic_cast<T*>(c.get());
          t && !c->destroying_ && (includeInactive || c->enabled_))
        return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
    for (auto& c : o->components_)
      if (auto t = dynamic_cast<T*>(c.get());
          t && !c->destroying_ && (includeInactive || c->enabled_))
        out.push_back(t);
  }
  return out;
}

template <class S>
S& World::system() {
  if (S* s = findSystem<S>()) return *s;
  return static_cast<S&>(addSystem(typeid(S), std::make_unique<S>(*this)));
}

template <class S>
S* World::findSystem() const {
  for (auto& [type, system] : systems_)
    if (type == typeid(S)) return static_cast<S*>(system.get());
  return nullptr;
}

}  // namespace mc
