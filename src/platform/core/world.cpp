#include "platform/core/world.h"

#include <algorithm>
#include <cassert>

#include "platform/core/application.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/template_library.h"
#include "platform/core/type_info.h"

namespace mc {

namespace {
World* g_current = nullptr;
}

World::World(WorldSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {
  assert(!g_current && "one world at a time");
  g_current = this;
  log_.setEcho(settings_.echoLog);
  size_t typeCount = TypeRegistry::instance().ordered().size();
  for (auto* lists : momentLists()) lists->resize(typeCount);
  prefs_ = std::make_unique<PreferenceStore>(log_);
  if (!settings_.dataDir.empty()) prefs_->open(settings_.dataDir + "/prefs.json");
  scenes_ = std::make_unique<SceneManager>(*this);
  templates_ = std::make_unique<TemplateLibrary>(*this);
  app_ = std::make_unique<Application>(*this);
}

World::~World() {
  // Objects go first: their components may still reach systems and services. Hooks may create
  // objects or add components meanwhile, so every walk goes by index; what they create joins
  // already destroyed. Disable hooks all run before the first destroy hook.
  tearingDown_ = true;
  for (auto* list : momentLists())
    for (auto& bucket : *list) bucket.clear();
  pendingStarts_.clear();
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->destroying_ = true;
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t k = 0; k < objects_[i]->components_.size(); ++k)
      disableComponent(*objects_[i]->components_[k]);
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t k = 0; k < objects_[i]->components_.size(); ++k)
      objects_[i]->components_[k]->destroying_ = true;
  for (size_t i = objects_.size(); i-- > 0;)
    for (size_t k = 0; k < objects_[i]->components_.size(); ++k) {
      Component& c = *objects_[i]->components_[k];
      if (c.awoken_ && c.type_->hooks.onDestroy) c.type_->hooks.onDestroy(&c);
    }
  // Routine frames may hold locals whose destructors reach their component: they end first.
  routines_.stopEverything();
  // References kept past the world (process-wide instances) must test false, not dangle.
  for (auto& o : objects_) {
    for (auto& c : o->components_) c->markDestroyed();
    o->markDestroyed();
  }
  objects_.clear();
  templates_.reset();
  systemOrder_.clear();
  systems_.clear();
  prefs_->flush();
  g_current = nullptr;
}

World& World::current() {
  assert(g_current && "no world exists");
  return *g_current;
}

bool World::exists() {
  return g_current != nullptr;
}

void World::setTimeScale(float scale) {
  time_.timeScale = std::max(0.0f, scale);
  timeScale_ = Time::seconds(time_.timeScale);
}

Object& World::createObject(std::string name, Transform* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  Object& ref = *object;
  if (parent) ref.transform().setParent(parent, false);
  std::vector<std::unique_ptr<Object>> batch;
  batch.push_back(std::move(object));
  commit(std::move(batch));
  return ref;
}

void World::commit(std::vector<std::unique_ptr<Object>> batch) {
  // Every object joins first, so awake can find the others of the same batch.
  std::vector<Object*> added;
  if (tearingDown()) {
    for (auto& o : batch) {
      log_.warning("Object " + o->name() + " created during teardown is destroyed with it");
      o->committed_ = true;
      o->sequence_ = nextSequence_++;
      bornRetired(*o);
      objects_.push_back(std::move(o));
    }
    return;
  }
  // Awake and enable hooks may ask for a scene change: it waits until the batch is walked.
  HookWalk walk(*this);
  for (auto& o : batch) {
    o->committed_ = true;
    o->sequence_ = nextSequence_++;
    for (auto& c : o->components_) attach(*c);
    registerTag(*o);
    added.push_back(o.get());
    objects_.push_back(std::move(o));
  }
  for (Object* o : added) {
    Object* parent = o->parent();
    if (parent && std::find(added.begin(), added.end(), parent) != added.end()) continue;
    bool parentActive = !parent || parent->activeInHierarchy_;
    o->refreshActive(parentActive);
  }
}

void World::bornRetired(Object& o) {
  o.destroying_ = true;
  for (auto& c : o.components_) {
    c->destroying_ = true;
    c->markDestroyed();
  }
  o.markDestroyed();
  ++destroyedObjects_;
}

void World::attach(Component& c) {
  c.sequence_ = nextSequence_++;
  // Created between frames counts as created before the next one, which then starts it.
  c.createdFrame_ = time_.frameCount - (time_.inFrame ? 0 : 1);
}

void World::enableComponent(Component& c) {
  if (c.activeAndEnabled_ || c.destroying_) return;
  c.activeAndEnabled_ = true;
  if (c.type_->hooks.onEnable) c.type_->hooks.onEnable(&c);
  if (!c.started_ && !c.pendingStart_ && c.activeAndEnabled_) {
    c.pendingStart_ = true;
    pendingStarts_.push_back(&c);
  }
}

void World::disableComponent(Component& c) {
  if (!c.activeAndEnabled_) return;
  c.activeAndEnabled_ = false;
  if (c.type_->hooks.onDisable) c.type_->hooks.onDisable(&c);
}

void World::activate(Object& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroying_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      if (c.type_->hooks.awake) c.type_->hooks.awake(&c);
    }
    if (c.enabled_ && o.activeInHierarchy_) enableComponent(c);
  }
}

void World::deactivate(Object& o) {
  // By index: a disable hook may add components (they join disabled, the object is inactive).
  for (size_t i = 0; i < o.components_.size(); ++i) disableComponent(*o.components_[i]);
  routines_.stopAll(o);
}

void World::runStarts() {
  // Components enabled during this pass (by another start) are started in the next frame.
  std::vector<Component*> due;
  std::vector<Component*> later;
  for (Component* c : pendingStarts_) {
    if (c->createdFrame_ < time_.frameCount)
      due.push_back(c);
    else
      later.push_back(c);
  }
  pendingStarts_ = std::move(later);
  for (Component* c : due) {
    c->pendingStart_ = false;
    if (c->destroying_ || c->started_ || !c->activeAndEnabled_) continue;
    c->started_ = true;
    if (c->type_->hooks.start) c->type_->hooks.start(c);
    addToMoments(*c);
  }
}

void World::addToMoments(Component& c) {
  const Hooks& h = c.type_->hooks;
  const int i = c.type_->index;
  // Buckets stay in creation order, also for a component that starts after later-created ones.
  auto insert = [&c](std::vector<Component*>& bucket) {
    if (bucket.empty() || bucket.back()->sequence_ < c.sequence_) return bucket.push_back(&c);
    auto at = std::upper_bound(
        bucket.begin(), bucket.end(), c.sequence_,
        [](uint64_t sequence, const Component* x) { return sequence < x->sequence_; });
    bucket.insert(at, &c);
  };
  if (h.fixedUpdate) insert(fixedUpdates_[i]);
  if (h.update) insert(updates_[i]);
  if (h.lateUpdate) insert(lateUpdates_[i]);
  if (h.onAfterRender) insert(afterRenders_[i]);
  if (h.onGui) insert(guis_[i]);
}

void World::compactMoments() {
  for (auto* lists : momentLists())
    for (auto& bucket : *lists) std::erase_if(bucket, [](Component* c) { return c->destroying_; });
  std::erase_if(pendingStarts_, [](Component* c) { return c->destroying_; });
}

void World::destroy(Object& object, float delay) {
  if (object.destroying_ || object.isTemplate_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<Object>(object), {}, time_.time + Time::seconds(delay)});
    return;
  }
  destroyQueue_.push_back(&object);
}

void World::destroy(Component& component, float delay) {
  if (component.destroying_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({{}, Ref<Component>(component), time_.time + Time::seconds(delay)});
    return;
  }
  componentDestroyQueue_.push_back(&component);
}

void World::processDestroys() {
  for (auto& d : delayedDestroys_) {
    if (!Time::reached(time_.time, d.due)) continue;
    if (d.object) destroyQueue_.push_back(d.object.get());
    if (d.component) componentDestroyQueue_.push_back(d.component.get());
    d.due = -1;
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0; });
  // Destroy hooks may destroy more; keep going until nothing is left.
  ++destroyDepth_;
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::move(destroyQueue_);
    auto components = std::move(componentDestroyQueue_);
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    for (Component* c : components) retire(*c);
    for (Object* o : objects) retire(*o);
    // One pass for the whole batch: the moment lists drop the retired before anything is freed.
    compactMoments();
    freeRetired();
  }
  --destroyDepth_;
}

void World::freeRetired() {
  // Hooks of this batch may have queued what the batch retired since: forget it before freeing.
  std::erase_if(destroyQueue_, [](Object* o) { return o->destroying_; });
  std::erase_if(componentDestroyQueue_, [](Component* c) { return c->destroying_; });
  for (auto& o : objects_) {
    if (o->destroying_) continue;
    // Objects that hooks created (or moved) under an object of this batch after it retired
    // would outlive it as roots: they go in the next batch, hooks and all.
    if (o->parent() && o->parent()->destroying_) destroyQueue_.push_back(o.get());
    if (std::erase_if(o->components_,
                      [](const std::unique_ptr<Component>& c) { return c->destroying_; }))
      ++o->componentsVersion_;
  }
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroying_; });
}

void World::retire(Component& c) {
  if (c.destroying_) return;
  c.retiring_ = true;
  disableComponent(c);
  c.destroying_ = true;
  if (c.awoken_ && c.type_->hooks.onDestroy) c.type_->hooks.onDestroy(&c);
  scheduler_.cancel(c);
  routines_.stopAll(c);
  c.markDestroyed();
}

void World::retire(Object& root) {
  if (root.destroying_) return;  // also a child of an object retired earlier in the batch
  std::vector<Object*> tree;
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    tree.push_back(o);
    for (auto it = o->transform_.children().rbegin(); it != o->transform_.children().rend(); ++it)
      stack.push_back(&(*it)->object());
  }
  for (Object* o : tree) o->destroying_ = true;
  // By index: hooks may add components to these objects (they join already destroyed).
  for (Object* o : tree)
    for (size_t k = 0; k < o->components_.size(); ++k) disableComponent(*o->components_[k]);
  for (Object* o : tree) {
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component& c = *o->components_[k];
      c.destroying_ = true;
      if (c.awoken_ && c.type_->hooks.onDestroy) c.type_->hooks.onDestroy(&c);
    }
  }
  for (Object* o : tree) {
    for (auto& c : o->components_) {
      scheduler_.cancel(*c);
      routines_.stopAll(*c);
      c->markDestroyed();
    }
    unregisterTag(*o);
    o->markDestroyed();
    ++destroyedObjects_;
  }
  root.transform_.setParent(nullptr, false);
}

void World::clearScene() {
  if (walking()) {
    (walkingFrame() ? clearPending_ : clearAfterHookWalk_) = true;
    return;
  }
  clearPending_ = false;
  // What the old scene's hooks create while it goes is destroyed with it.
  clearing_ = true;
  for (auto& o : objects_)
    if (!o->parent() && !o->surviveLoads_ && !o->destroying_) destroyQueue_.push_back(o.get());
  processDestroys();
  clearing_ = false;
}

void World::afterHookWalk() {
  if (walking()) return;
  if (std::exchange(clearAfterHookWalk_, false)) clearScene();
  scenes_->applyAfterHookWalk();
}

void World::registerTag(Object& o) {
  if (o.committed_ && !o.destroying_) tagged_[o.tag_].add(o);
}

void World::unregisterTag(Object& o) {
  auto it = tagged_.find(o.tag_);
  if (it != tagged_.end()) it->second.remove(o);
}

Object* World::find(std::string_view nameOrPath) const {
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (auto& o : objects_) {
    if (o->destroying_ || !o->activeInHierarchy_) continue;
    if (isPath ? o->path() == nameOrPath : o->name_ == nameOrPath) return o.get();
  }
  return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return nullptr;
  for (Object* o : it->second.items())
    if (o->activeInHierarchy_ && !o->destroying_) return o;
  return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return out;
  for (Object* o : it->second.items())
    if (o->activeInHierarchy_ && !o->destroying_) out.push_back(o);
  return out;
}

int World::countWithTag(std::string_view tag) const {
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return 0;
  const auto& tagged = it->second.items();
  return static_cast<int>(std::count_if(tagged.begin(), tagged.end(), [](Object* o) {
    return o->activeInHierarchy_ && !o->destroying_;
  }));
}

Component* World::findComponent(const TypeInfo& type, bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
    for (auto& c : o->components_)
      if (!c->destroying_ && type.isInstance(c.get())) return c.get();
  }
  return nullptr;
}

std::vector<Object*> World::roots() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->parent() && !o->destroying_) out.push_back(o.get());
  return out;
}

WorldSystem& World::addSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
  WorldSystem& ref = *system;
  systems_.emplace_back(type, std::move(system));
  auto at = std::upper_bound(systemOrder_.begin(), systemOrder_.end(), ref.priority(),
                             [](int p, const WorldSystem* s) { return p < s->priority(); });
  if (systemWalk_ != kNoSystemWalk && at - systemOrder_.begin() <= static_cast<long>(systemWalk_))
    ++systemWalk_;
  systemOrder_.insert(at, &ref);
  return ref;
}

void World::quit() {
  // By index: a quit hook may create objects or add components.
  HookWalk walk(*this);
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t k = 0; k < objects_[i]->components_.size(); ++k) {
      Component& c = *objects_[i]->components_[k];
      if (c.awoken_ && !c.destroying_ && c.type_->hooks.onApplicationQuit)
        c.type_->hooks.onApplicationQuit(&c);
    }
  prefs_->save();
}

}  // namespace mc
