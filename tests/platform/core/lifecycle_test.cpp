/*
 * Checks when components get their hooks, when destruction takes effect, and how lookups, copies
 * and scene clears treat objects. Most tests build objects in the fixture's world, step it by
 * frames, and compare the journal entries that Probe components leave under their object's name.
 * Changes such as activation show in the journal at once, while destroyed objects stay reachable
 * until a frame has ended, so the tests run a frame before they expect a reference to be false.
 * The last two parts cover references that outlive their world and destroy hooks that destroy
 * further objects.
 */
#include <gtest/gtest.h>

#include "platform/core/reflect.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

class Lifecycle : public WorldTest {};

TEST_F(Lifecycle, AwakeRunsForDisabledComponentsAndStartOnceBeforeFirstUpdate) {
  Object& o = world->createObject("o");
  // The object goes inactive before the component is added, so even awake is held back until
  // setActive(true).
  o.setActive(false);
  Probe& p = o.addComponent<Probe>();
  p.setEnabled(false);
  EXPECT_TRUE(journal().empty()) << "nothing runs while the object is inactive";
  o.setActive(true);
  EXPECT_EQ(entriesOf("o"), (std::vector<std::string>{"awake"}));
  frames(2);
  EXPECT_EQ(entriesOf("o"), (std::vector<std::string>{"awake"})) << "disabled: no start";
  p.setEnabled(true);
  frames(2);
  auto e = entriesOf("o");
  // Only the first four entries are compared in order; the counts below cover the rest. Two
  // updates in two frames show that the component already updates in the frame that starts it.
  EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + 4),
            (std::vector<std::string>{"awake", "enable", "start", "fixedUpdate"}));
  EXPECT_EQ(std::count(e.begin(), e.end(), "start"), 1);
  EXPECT_EQ(std::count(e.begin(), e.end(), "update"), 2);
}

TEST_F(Lifecycle, EnableAndDisableFollowActivationOfTheHierarchy) {
  Object& parent = world->createObject("parent");
  probe("child", &parent.transform());
  // Switching the parent off and on reaches the child as disable and enable, without a second
  // awake.
  parent.setActive(false);
  parent.setActive(true);
  // This child has no Probe and so adds nothing to the journal; it is there to show that find by
  // path passes over inactive objects.
  world->createObject("child2", &parent.transform()).setActive(false);
  EXPECT_EQ(entriesOf("child"), (std::vector<std::string>{"awake", "enable", "disable", "enable"}));
  EXPECT_TRUE(world->find("parent/child")->activeInHierarchy());
  EXPECT_FALSE(world->find("parent/child2"));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  Probe& keeper = probe("keeper");
  Object& victim = world->createObject("victim");
  Probe& v = victim.addComponent<Probe>();
  probe("grandchild", &victim.transform());
  keeper.target = Ref<Object>(victim);
  keeper.partner = Ref<Probe>(v);
  frames(1);
  world->destroy(victim);
  EXPECT_TRUE(keeper.target) << "still there until the frame ends";
  EXPECT_EQ(world->find("victim"), &victim);
  frames(1);
  EXPECT_FALSE(keeper.target);
  EXPECT_FALSE(keeper.partner);
  EXPECT_EQ(world->find("victim"), nullptr);
  // The grandchild was never passed to destroy; it goes because its parent does.
  EXPECT_EQ(entriesOf("grandchild").back(), "destroy");
  auto v2 = entriesOf("victim");
  // An enabled component is disabled before it is destroyed, so these are its last two entries in
  // this order.
  EXPECT_EQ(std::vector<std::string>(v2.end() - 2, v2.end()),
            (std::vector<std::string>{"disable", "destroy"}));
}

#ifndef NDEBUG
TEST_F(Lifecycle, FollowingADeadReferenceStopsDebugBuilds) {
  Probe& keeper = probe("keeper");
  keeper.partner = Ref<Probe>(probe("victim"));
  // A reference that was never set must stop the program in the same way as one whose target is
  // gone.
  Ref<Probe> never;
  world->destroy(keeper.partner->object());
  frames(1);
  // EXPECT_DEATH runs the statement in a child process, so the stop does not end this test run.
  EXPECT_DEATH(keeper.partner->Count(), "Ref followed to a destroyed or missing target");
  EXPECT_DEATH((void)*never, "Ref followed to a destroyed or missing target");
}
#endif

TEST_F(Lifecycle, DelayedDestroyCountsScaledTime) {
  Probe& keeper = probe("keeper");
  keeper.target = Ref<Object>(world->createObject("victim"));
  // The delay is 0.5 s of scaled time. Two seconds at scale 0 add nothing, 0.45 s at scale 1 is
  // still short of it, and 0.1 s more makes 0.55 s, which is past it.
  world->destroy(*keeper.target, 0.5f);
  world->setTimeScale(0);
  runFor(2);
  EXPECT_TRUE(keeper.target) << "scaled time stands still";
  world->setTimeScale(1);
  runFor(0.45f);
  EXPECT_TRUE(keeper.target);
  runFor(0.1f);
  EXPECT_FALSE(keeper.target);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  Probe& p = probe("o");
  Ref<Probe> ref(p);
  frames(1);
  // The component is passed here, not its object, so the object must still be found afterwards
  // while the reference to the component turns false.
  world->destroy(p);
  frames(1);
  EXPECT_FALSE(ref);
  ASSERT_NE(world->find("o"), nullptr);
  EXPECT_EQ(world->find("o")->getComponent<Probe>(), nullptr);
}

TEST_F(Lifecycle, LookUpsByTagNameAndType) {
  Object& a = world->createObject("a");
  a.setTag("Player");
  Object& b = world->createObject("b", &a.transform());
  b.setTag("Player");
  b.addComponent<Probe>();
  world->createObject("c").setTag("Enemy");
  EXPECT_EQ(world->findWithTag("Player"), &a);
  EXPECT_EQ(world->countWithTag("Player"), 2);
  // Only a is switched off, yet the count falls from 2 to 0, because b is its child and so is
  // inactive in the hierarchy.
  a.setActive(false);
  EXPECT_EQ(world->countWithTag("Player"), 0) << "inactive objects are not found";
  EXPECT_EQ(world->findObjectOfType<Probe>(), nullptr);
  // The argument true includes inactive objects, which the call above leaves out.
  EXPECT_NE(world->findObjectOfType<Probe>(true), nullptr);
  EXPECT_EQ(a.getComponentInChildren<Probe>(true), b.getComponent<Probe>());
  a.setActive(true);
  EXPECT_EQ(world->find("a/b"), &b);
  // The search upwards begins at the object itself: b holds the Probe and its parent has none.
  EXPECT_EQ(b.getComponentInParent<Probe>(), b.getComponent<Probe>());
  EXPECT_EQ(a.getComponentInChildren<Probe>(), b.getComponent<Probe>());
  world->destroy(b);
  frames(1);
  EXPECT_EQ(world->countWithTag("Player"), 1);
}

TEST_F(Lifecycle, TagLookUpsKeepCreationOrderThroughDestructions) {
  std::vector<Object*> objects;
  for (int i = 0; i < 40; ++i) {
    objects.push_back(&world->createObject("o" + std::to_string(i)));
    // Odd numbers become "Enemy" and even ones stay "Untagged", 20 in each list. Destroying o0 to
    // o35 takes 18 from each and leaves o36 and o38 untagged, o37 and o39 as enemies.
    if (i % 2) objects.back()->setTag("Enemy");
  }
  frames(1);
  // Most of each list goes, enough to close the holes they leave on the way.
  for (int i = 0; i < 36; ++i) world->destroy(*objects[i]);
  frames(1);
  auto names = [&](std::string_view tag) {
    std::vector<std::string> out;
    for (Object* o : world->findAllWithTag(tag)) out.push_back(o->name());
    return out;
  };
  EXPECT_EQ(names("Enemy"), (std::vector<std::string>{"o37", "o39"}));
  EXPECT_EQ(names("Untagged"), (std::vector<std::string>{"o36", "o38"}));
  EXPECT_EQ(world->findWithTag("Enemy"), objects[37]);
  objects[36]->setTag("Enemy");
  EXPECT_EQ(names("Enemy"), (std::vector<std::string>{"o37", "o39", "o36"}))
      << "an object joins its new tag's list at the end";
  EXPECT_EQ(world->countWithTag("Untagged"), 1);
}

TEST_F(Lifecycle, CopiesRemapReferencesInsideTheTree) {
  Object& outside = world->createObject("outside");
  Object& root = world->createObject("root");
  Object& child = world->createObject("child", &root.transform());
  Probe& rp = root.addComponent<Probe>();
  Probe& cp = child.addComponent<Probe>();
  // Three kinds of reference go into the copy: to an object inside the tree, to a component inside
  // it, and to an object outside. The first two must point into the copy, the third must keep its
  // target.
  rp.target = Ref<Object>(child);
  rp.partner = Ref<Probe>(cp);
  rp.speed = 3.5f;
  cp.target = Ref<Object>(outside);
  Object& copy = world->instantiate(root, Vector3(1, 2, 3), Quaternion::identity());
  Probe* copyRoot = copy.getComponent<Probe>();
  ASSERT_NE(copyRoot, nullptr);
  // A missing child becomes null here, so the assertion below reports it before anything follows
  // the pointer.
  Object* copyChild =
      copy.transform().find("child") ? &copy.transform().find("child")->object() : nullptr;
  ASSERT_NE(copyChild, nullptr);
  EXPECT_EQ(copyRoot->target.get(), copyChild);
  EXPECT_EQ(copyRoot->partner.get(), copyChild->getComponent<Probe>());
  EXPECT_EQ(copyChild->getComponent<Probe>()->target.get(), &outside);
  EXPECT_FLOAT_EQ(copyRoot->speed, 3.5f);
  EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
}

TEST_F(Lifecycle, SurvivorsOutliveSceneClears) {
  Object& keep = world->createObject("keep");
  // Only the root is marked; its child has to survive along with it.
  keep.surviveSceneLoads();
  probe("child", &keep.transform());
  probe("gone");
  // No frame is run after this, so "gone" must have left the world by the time the call returns.
  world->clearScene();
  EXPECT_NE(world->find("keep/child"), nullptr);
  EXPECT_EQ(world->find("gone"), nullptr);
}

TEST_F(Lifecycle, QuitReachesEveryAwakeComponent) {
  probe("a");
  world->quit();
  EXPECT_EQ(entriesOf("a").back(), "quit");
}

}  // namespace
}  // namespace mc::test

namespace mc::test {
namespace {

TEST(WorldTeardown, ReferencesKeptPastTheWorldTestFalse) {
  Ref<Object> kept;
  {
    World world;
    // The reference is declared outside the block, so it is still there after the World's
    // destructor has run at the closing brace, and testing it must then give false.
    kept = Ref<Object>(world.createObject("x"));
    EXPECT_TRUE(kept);
  }
  EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace mc::test

namespace mc::test {
namespace {

// Destroys another object from its destroy hook.
class Chain : public Component {
  MC_COMPONENT(Chain)
 public:
  Ref<Object> next;
  void onDestroy() {
    // The reference is tested first because it may be unset, or its target may already have been
    // destroyed by the time this hook runs.
    if (next) world().destroy(*next);
  }
};

MC_REFLECT(Chain) {
  t.field("next", &Chain::next);
}

class Destruction : public WorldTest {};

TEST_F(Destruction, DestroyHooksMayDestroyObjectsOfTheSameBatch) {
  // a's hook destroys b's child, queued before b itself is retired in the same batch.
  Object& a = world->createObject("a");
  Object& b = world->createObject("b");
  Object& child = world->createObject("child", &b.transform());
  // This object stays alive and holds a reference to the child, so the last check can show that
  // the child itself is gone and not just its path.
  probe("other").target = Ref<Object>(child);
  a.addComponent<Chain>().next = Ref<Object>(child);
  Chain& last = world->createObject("c").addComponent<Chain>();
  last.next = Ref<Object>(a);  // already queued: queued again from a hook
  frames(1);
  // Three roots are queued for the same frame end. The hook of a destroys a child that b takes
  // with it anyway, and the hook of c names a, which is queued already, so both the child and a
  // are asked for twice.
  world->destroy(a);
  world->destroy(b);
  world->destroy(last.object());
  frames(2);
  EXPECT_EQ(world->find("a"), nullptr);
  EXPECT_EQ(world->find("b"), nullptr);
  EXPECT_EQ(world->find("b/child"), nullptr);
  EXPECT_FALSE(world->find("other")->getComponent<Probe>()->target);
}

}  // namespace
}  // namespace mc::test
