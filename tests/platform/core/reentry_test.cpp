// What hooks may do while the engine walks its lists. These run under the asan preset too: a
// fault here shows as a heap-use-after-free there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/reflect.h"
#include "platform/core/scene_manager.h"
#include "platform/core/template_library.h"
#include "support/test_world.h"

namespace mc::test {

// Runs what a test gives it from its hooks.
class Reentrant : public Component {
  MC_COMPONENT(Reentrant)
 public:
  std::function<void(Reentrant&)> onUpdate, onDisabled, onDestroyed, onQuit;
  // For every instance, also those made from scene data that no test reaches before they wake.
  static inline std::function<void(Reentrant&)> onAnyAwake, onAnyEnable;
  void awake() {
    if (onAnyAwake) onAnyAwake(*this);
  }
  void onEnable() {
    if (onAnyEnable) onAnyEnable(*this);
  }
  void update() {
    if (onUpdate) onUpdate(*this);
  }
  void onDisable() {
    if (onDisabled) onDisabled(*this);
  }
  void onDestroy() {
    if (onDestroyed) onDestroyed(*this);
  }
  void onApplicationQuit() {
    if (onQuit) onQuit(*this);
  }
};

MC_REFLECT(Reentrant) {}

// A routine local whose destructor writes to its component, as a scope guard does.
class Holder : public Component {
  MC_COMPONENT(Holder)
 public:
  int held = 0;
  struct Hold {
    Holder& holder;
    explicit Hold(Holder& h) : holder(h) { ++holder.held; }
    ~Hold() {
      --holder.held;
      journal().push_back(holder.name() + ":released");
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };
  Routine Wait() {
    Hold hold(*this);
    co_await WaitSeconds{100};
  }
  void onDestroy() { journal().push_back(name() + ":destroy"); }
};

MC_REFLECT(Holder) {}

// Notes when it runs; its first segment must not run when the start is refused.
Routine noteAndWait(bool& ran) {
  ran = true;
  co_await NextFrame{};
}

// A template that names another template.
class Linker : public Component {
  MC_COMPONENT(Linker)
 public:
  TemplateRef next;
  int count = 0;
};

MC_REFLECT(Linker) {
  t.field("next", &Linker::next).field("count", &Linker::count);
}

// Moves another object from its enable or disable hook.
class Mover : public Component {
  MC_COMPONENT(Mover)
 public:
  std::function<void()> onEnabled, onDisabled;
  void onEnable() {
    if (onEnabled) onEnabled();
  }
  void onDisable() {
    if (onDisabled) onDisabled();
  }
};

MC_REFLECT(Mover) {}

namespace {

class Reentry : public WorldTest {
 protected:
  Reentrant& reentrant(const std::string& name) {
    return world->createObject(name).addComponent<Reentrant>();
  }
  // Enough components to make the object's list reallocate under a walk.
  static void addProbes(Object& o, int n = 16) {
    for (int i = 0; i < n; ++i) o.addComponent<Probe>();
  }
};

TEST_F(Reentry, ComponentsAddedToAnObjectBeingDestroyedGoWithIt) {
  Reentrant& r = reentrant("doomed");
  Ref<Probe> added;
  r.onDestroyed = [&](Reentrant& self) {
    added = Ref<Probe>(self.object().addComponent<Probe>());
    addProbes(self.object());
  };
  frames(1);
  world->destroy(r.object());
  frames(3);
  EXPECT_FALSE(added);
  EXPECT_TRUE(entriesOf("doomed").empty()) << "the late component never wakes or starts";
  EXPECT_TRUE(world->log().contains(
      "Component Probe added to doomed while it is destroyed: it goes with the object"));
}

TEST_F(Reentry, DisableHooksMayAddComponentsDuringEveryWalk) {
  // Deactivation, destruction and quit each walk the object's components.
  Reentrant& r = reentrant("host");
  r.onDisabled = [](Reentrant& self) { addProbes(self.object()); };
  r.onQuit = [](Reentrant& self) { addProbes(self.object()); };
  frames(1);
  r.object().setActive(false);
  EXPECT_EQ(r.object().components().size(), 17u);
  r.object().setActive(true);
  frames(1);
  world->quit();
  world->destroy(r.object());
  frames(2);
  EXPECT_EQ(world->find("host"), nullptr);
}

TEST_F(Reentry, WorldTeardownRunsDisableHooksFirstAndDestroysWhatItsHooksCreate) {
  probe("first");
  Reentrant& r = reentrant("spawner");
  r.onDisabled = [](Reentrant& self) { addProbes(self.object()); };
  r.onDestroyed = [](Reentrant& self) {
    for (int i = 0; i < 64; ++i) self.world().createObject("late").addComponent<Probe>();
  };
  probe("last");
  Ref<Object> kept(r.object());
  frames(1);
  clearJournal();
  world.reset();
  EXPECT_EQ(journal(), (std::vector<std::string>{"first:disable", "last:disable", "last:destroy",
                                                 "first:destroy"}));
  EXPECT_FALSE(kept);
}

TEST_F(Reentry, SceneChangesAskedForDuringAFrameWaitForItsEnd) {
  ASSERT_TRUE(world->scenes().readBuildList());
  ASSERT_TRUE(world->scenes().loadNow(0));
  struct Case {
    const char* what;
    std::function<void(World&)> change;
    const char* gone;  // an object of the first scene that the change removes
  };
  const Case cases[] = {
      {"loadNow", [](World& w) { w.scenes().loadNow(1); }, "A"},
      {"clearScene", [](World& w) { w.clearScene(); }, "Spawner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& holder = *world->find(c.gone);
    for (int i = 0; i < 8; ++i) {
      Reentrant& r = holder.addComponent<Reentrant>();
      r.onUpdate = [&c](Reentrant& self) {
        c.change(self.world());
        EXPECT_TRUE(self.alive()) << "still there until the frame ends";
      };
    }
    Ref<Object> ref(holder);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_NE(world->find("Keeper"), nullptr);
  }
}

TEST_F(Reentry, SceneChangesAskedForDuringACommitWaitForItsEnd) {
  // The "Asking" scene's first object asks from its awake or enable hook, while the commit still
  // has its child and the object after it to walk.
  ASSERT_TRUE(world->scenes().readBuildList());
  const int asking = world->scenes().buildIndexOf("Asking");
  struct Case {
    const char* what;
    bool fromEnable;
    bool atFrameEnd;  // the commit is a load requested during a frame
    bool clear;       // a scene clear instead of a direct load of the first scene
  };
  const Case cases[] = {
      {"load from awake, between frames", false, false, false},
      {"clear from enable, between frames", true, false, true},
      {"load from enable, at a frame end", true, true, false},
      {"clear from awake, at a frame end", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(world->scenes().loadNow(0));
    clearJournal();
    int asked = 0;
    (c.fromEnable ? Reentrant::onAnyEnable : Reentrant::onAnyAwake) = [&](Reentrant& self) {
      if (asked++) return;
      if (c.clear)
        self.world().clearScene();
      else
        EXPECT_TRUE(self.world().scenes().loadNow(0));
      EXPECT_TRUE(self.alive()) << "still there until the commit ends";
    };
    if (c.atFrameEnd) {
      ASSERT_TRUE(world->scenes().loadScene(asking));
      frames(1);
    } else {
      ASSERT_TRUE(world->scenes().loadNow(asking));
    }
    Reentrant::onAnyAwake = Reentrant::onAnyEnable = nullptr;
    EXPECT_EQ(asked, 1);
    const std::vector<std::string> walked{"awake", "enable", "disable", "destroy"};
    EXPECT_EQ(entriesOf("AskerChild"), walked) << "the commit finished before the change";
    EXPECT_EQ(entriesOf("Later"), walked);
    EXPECT_EQ(world->find("Asker"), nullptr);
    EXPECT_EQ(world->find("A") != nullptr, !c.clear);
  }
}

TEST_F(Reentry, SceneChangesAskedForDuringADeactivationWaitForItsEnd) {
  // Between frames: the parent's disable hook clears the scene while its children are still to
  // be walked.
  Object& parent = world->createObject("parent");
  for (int i = 0; i < 4; ++i) probe("child", &parent.transform());
  parent.addComponent<Reentrant>().onDisabled = [](Reentrant& self) { self.world().clearScene(); };
  clearJournal();
  parent.setActive(false);
  EXPECT_EQ(journal(), (std::vector<std::string>{"child:disable", "child:disable", "child:disable",
                                                 "child:disable", "child:destroy", "child:destroy",
                                                 "child:destroy", "child:destroy"}));
  EXPECT_TRUE(world->objects().empty());
}

TEST_F(Reentry, DestroyHooksMayAskForSceneChanges) {
  ASSERT_TRUE(world->scenes().readBuildList());
  ASSERT_TRUE(world->scenes().loadNow(0));
  Reentrant& r = world->find("A")->addComponent<Reentrant>();
  int loads = 0;
  r.onDestroyed = [&](Reentrant& self) {
    if (loads++ == 0) self.world().scenes().loadNow(0);
  };
  ASSERT_TRUE(world->scenes().loadNow(1));
  EXPECT_EQ(world->scenes().activeScene().name, "Second");
  frames(1);
  EXPECT_EQ(world->scenes().activeScene().name, "First") << "the hook's load ran at the frame end";
  EXPECT_NE(world->find("A"), nullptr);
}

TEST_F(Reentry, ObjectsCreatedWhileASceneGoesGoWithIt) {
  ASSERT_TRUE(world->scenes().readBuildList());
  ASSERT_TRUE(world->scenes().loadNow(0));
  Reentrant& r = world->find("A")->addComponent<Reentrant>();
  Ref<Object> effect;
  r.onDestroyed = [&](Reentrant& self) {
    Object& spawned = self.world().createObject("Explosion");
    spawned.addComponent<Probe>();
    effect = Ref<Object>(spawned);
  };
  ASSERT_TRUE(world->scenes().loadScene(1));
  frames(2);
  EXPECT_EQ(world->scenes().activeScene().name, "Second");
  EXPECT_FALSE(effect);
  EXPECT_EQ(world->find("Explosion"), nullptr);
  EXPECT_TRUE(entriesOf("Explosion").empty());
}

TEST_F(Reentry, ObjectsCreatedUnderAnObjectBeingDestroyedGoWithIt) {
  // "parent" has a child "child"; "sibling" is destroyed in the same batch. Each case creates
  // "late" under "parent" from one of their destroy hooks, after or before "parent" retires.
  struct Case {
    const char* what;
    const char* hookOn;
    bool siblingFirst;  // the sibling is destroyed before the parent in the batch
    bool copy;          // instantiate a copy instead of creating an empty object
  };
  const Case cases[] = {
      {"the parent's own hook", "parent", false, false},
      {"a child's hook", "child", false, false},
      {"a sibling's hook, the parent retired first", "sibling", false, true},
      {"a sibling's hook, the parent not yet retired", "sibling", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Object* root : world->roots()) world->destroy(*root);  // what an earlier case left
    frames(1);
    Object& parent = world->createObject("parent");
    Object& child = world->createObject("child", &parent.transform());
    Object& sibling = world->createObject("sibling");
    Object& original = world->createObject("original");
    original.setActive(false);
    Object* hookOn = std::string(c.hookOn) == "parent"  ? &parent
                     : std::string(c.hookOn) == "child" ? &child
                                                        : &sibling;
    Ref<Object> late;
    Transform* under = &parent.transform();
    hookOn->addComponent<Reentrant>().onDestroyed = [&](Reentrant& self) {
      World& w = self.world();
      Object& o = c.copy ? w.instantiate(original, under) : w.createObject("late", under);
      o.setName("late");
      o.setActive(true);
      o.addComponent<Probe>();
      w.createObject("grandchild", &o.transform()).addComponent<Probe>();
      late = Ref<Object>(o);
    };
    frames(1);
    clearJournal();
    if (c.siblingFirst) world->destroy(sibling);
    world->destroy(parent);
    if (!c.siblingFirst) world->destroy(sibling);
    frames(1);
    EXPECT_FALSE(late) << "destroyed in the same pass as its parent";
    EXPECT_EQ(world->find("late"), nullptr);
    for (Object* root : world->roots()) EXPECT_NE(root->name(), "late");
    EXPECT_EQ(entriesOf("late"),
              (std::vector<std::string>{"awake", "enable", "disable", "destroy"}));
    EXPECT_EQ(entriesOf("grandchild"), entriesOf("late"));
    world->destroy(original);
    frames(1);
    EXPECT_TRUE(world->objects().empty());
  }
}

TEST_F(Reentry, WorldTeardownEndsRoutinesBeforeItFreesComponents) {
  for (const char* name : {"first", "second"}) {
    Holder& h = world->createObject(name).addComponent<Holder>();
    ASSERT_TRUE(h.startRoutine(h.Wait()));
  }
  frames(1);
  clearJournal();
  world.reset();
  EXPECT_EQ(journal(), (std::vector<std::string>{"second:destroy", "first:destroy",
                                                 "first:released", "second:released"}));
}

TEST_F(Reentry, RoutinesStartedFromDisableHooksDuringDestructionAreRefused) {
  struct Case {
    const char* what;
    std::function<void(World&, Reentrant&)> destroy;
  };
  const Case cases[] = {
      {"the object destroyed", [](World& w, Reentrant& r) { w.destroy(r.object()); }},
      {"the component destroyed", [](World& w, Reentrant& r) { w.destroy(r); }},
      {"a scene clear", [](World& w, Reentrant&) { w.clearScene(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reentrant& r = reentrant("host");
    bool ran = false;
    RoutineHandle handle;
    r.onDisabled = [&](Reentrant& self) { handle = self.startRoutine(noteAndWait(ran)); };
    frames(1);
    c.destroy(*world, r);
    frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(ran);
  }
  Reentrant& r = reentrant("host");
  bool ran = false;
  bool started = false;
  r.onDisabled = [&](Reentrant& self) { started = bool(self.startRoutine(noteAndWait(ran))); };
  frames(1);
  world.reset();
  EXPECT_FALSE(started) << "the world's teardown refuses it the same way";
  EXPECT_FALSE(ran);
}

TEST_F(Reentry, AFailedTemplateLoadLeavesNoPartnerPointingAtIt) {
  // LinkBeta has a bad field and names LinkAlpha, which names LinkBeta back.
  EXPECT_EQ(world->templates().get("LinkBeta"), nullptr);
  const Template* alpha = world->templates().get("LinkAlpha");
  EXPECT_EQ(alpha, nullptr) << "it names a template that cannot load";
  const auto& lines = world->log().lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
    return l.text.find("LinkBeta.json: (root).components[0].fields.count") != std::string::npos;
  }));
  TemplateRef ref;
  EXPECT_FALSE(FieldCodec<TemplateRef>::parse("LinkAlpha", ref, *world));
}

// Systems that count their input moments; the late one makes an early one on its first call.
struct EarlySystem : WorldSystem {
  explicit EarlySystem(World&) {}
  int priority() const override { return -50; }
  void sampleInput() override { ++calls; }
  int calls = 0;
};

struct LateSystem : WorldSystem {
  explicit LateSystem(World& w) : world(w) {}
  void sampleInput() override {
    ++calls;
    world.system<EarlySystem>();
  }
  World& world;
  int calls = 0;
};

TEST_F(Reentry, ASystemMadeDuringASystemWalkShiftsNoOtherIntoASecondCall) {
  LateSystem& late = world->system<LateSystem>();
  world->frame(1.0 / 60);
  EXPECT_EQ(late.calls, 1) << "the new system sorts before it and must not move the walk back";
  world->frame(1.0 / 60);
  EXPECT_EQ(late.calls, 2);
  EXPECT_EQ(world->system<EarlySystem>().calls, 1) << "it takes part from the next walk on";
}

}  // namespace
}  // namespace mc::test

namespace mc::test {
namespace {

TEST_F(Reentry, ASiblingMovedByAnActivationHookEndsAsIfMovedBetweenFrames) {
  // parent holds `mover` then `moved`; the mover's hook takes `moved` elsewhere while the
  // parent's activation change walks its children.
  struct Case {
    const char* what;
    bool parentActiveBefore;
    bool toRoot;  // else under an inactive object
  };
  const Case cases[] = {
      {"deactivation moves it to the root", true, true},
      {"activation moves it under an inactive object", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& parent = world->createObject("parent");
    parent.setActive(c.parentActiveBefore);
    Object& elsewhere = world->createObject("elsewhere");
    elsewhere.setActive(false);
    Mover& mover = world->createObject("mover", &parent.transform()).addComponent<Mover>();
    Probe& moved = probe("moved", &parent.transform());
    auto move = [&] { moved.transform().setParent(c.toRoot ? nullptr : &elsewhere.transform()); };
    (c.parentActiveBefore ? mover.onDisabled : mover.onEnabled) = move;
    frames(1);
    parent.setActive(!c.parentActiveBefore);
    Object* newParent = c.toRoot ? nullptr : &elsewhere;
    EXPECT_EQ(moved.object().parent(), newParent);
    EXPECT_TRUE(moved.object().activeSelf());
    const bool activeThere = c.toRoot;
    EXPECT_EQ(moved.object().activeInHierarchy(), activeThere);
    EXPECT_EQ(moved.isActiveAndEnabled(), activeThere);
    world->destroy(parent);
    world->destroy(elsewhere);
    world->destroy(moved.object());
    frames(1);
  }
}

}  // namespace
}  // namespace mc::test
