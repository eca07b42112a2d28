/*
 * Checks that an observer on a transform hears of changes made to it or to any transform above it,
 * and of nothing else. The fixture builds a chain of root, child and grandchild and watches the
 * grandchild; each test changes something in or beside the chain and compares the listener's
 * count. A table runs the same check over the setters, and the other tests cover layers, new
 * parents and removed observers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

// Counts the changes it hears of, by the transform they came through.
struct Listener : TransformObserver {
  int heard = 0;
  Transform* last = nullptr;
  // The argument is the transform being watched, not the one that was set: when root moves, the
  // listener still gets the grandchild.
  void transformChanged(Transform& t) override {
    ++heard;
    last = &t;
  }
};

// A root with a child and a grandchild, the grandchild watched.
class TransformObservers : public WorldTest {
 protected:
  // Members are built in the order they are declared, so each parent exists before the child that
  // needs its transform. The observer is added in the body, once the listener has been built too.
  TransformObservers()
      : root(world->createObject("root")),
        child(world->createObject("child", &root.transform())),
        grandchild(world->createObject("grandchild", &child.transform())) {
    grandchild.transform().addObserver(listener);
  }
  // The world belongs to the base class and outlives the listener, so the listener must be taken
  // off here, before it is destroyed.
  ~TransformObservers() override { grandchild.transform().removeObserver(listener); }

  Object& root;
  Object& child;
  Object& grandchild;
  Listener listener;
};

// The name becomes part of the test's name, so it has to be made of letters and digits.
struct SetterCase {
  const char* name;
  std::function<void(Transform&)> change;
};

class TransformSetters : public TransformObservers,
                         public ::testing::WithParamInterface<SetterCase> {};

// Each setter, called on the watched transform and on the ones above it, is heard once.
TEST_P(TransformSetters, AreHeardOnTheTransformAndEveryOneBelow) {
  // Goes from the watched transform upwards. Each transform is set directly only once in this
  // loop, so no pass repeats a value that an earlier pass gave the same transform.
  for (Object* o : {&grandchild, &child, &root}) {
    SCOPED_TRACE(o->name());
    listener.heard = 0;
    GetParam().change(o->transform());
    // Exactly one: a setter that changes both position and rotation must not report twice, nor may
    // the distance from root add to the count.
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(listener.last, &grandchild.transform());
  }
}

// The table is written by hand, so a new setter on Transform is covered only once it has a row
// here.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformSetters,
    ::testing::Values(SetterCase{"LocalPosition",
                                 [](Transform& t) {
                                   t.setLocalPosition({1, 2, 3});
                                 }},
                      SetterCase{"LocalRotation",
                                 [](Transform& t) {
                                   t.setLocalRotation(Quaternion::euler({0, 30, 0}));
                                 }},
                      SetterCase{"LocalScale",
                                 [](Transform& t) {
                                   t.setLocalScale({2, 2, 2});
                                 }},
                      SetterCase{"LocalEulerAngles",
                                 [](Transform& t) {
                                   t.setLocalEulerAngles({10, 0, 0});
                                 }},
                      SetterCase{"Position",
                                 [](Transform& t) {
                                   t.setPosition({4, 0, 0});
                                 }},
                      SetterCase{"Rotation",
                                 [](Transform& t) {
                                   t.setRotation(Quaternion::euler({0, 0, 45}));
                                 }},
                      SetterCase{"EulerAngles",
                                 [](Transform& t) {
                                   t.setEulerAngles({0, 90, 0});
                                 }},
                      SetterCase{
                          "PositionAndRotation",
                          [](Transform& t) {
                            t.setPositionAndRotation({1, 1, 1}, Quaternion::euler({0, 10, 0}));
                          }},
                      SetterCase{"Forward",
                                 [](Transform& t) {
                                   t.setForward({1, 0, 0});
                                 }},
                      SetterCase{"Translate",
                                 [](Transform& t) {
                                   t.translate({0, 1, 0});
                                 }},
                      SetterCase{"Rotate",
                                 [](Transform& t) {
                                   t.rotate({0, 15, 0});
                                 }},
                      SetterCase{"LookAt",
                                 [](Transform& t) {
                                   t.lookAt({5, 0, 5});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformObservers, AnotherBranchOrALayerBelowIsNotHeard) {
  Object& sibling = world->createObject("sibling", &root.transform());
  // The sibling shares root with the watched branch but is not above the grandchild, so its moves
  // don't concern the listener.
  sibling.transform().setPosition({3, 0, 0});
  sibling.setLayer(4);
  // Unlike a pose, a layer does not carry down: setting the child's leaves the grandchild as it
  // was.
  child.setLayer(4);
  EXPECT_EQ(listener.heard, 0);
  grandchild.setLayer(5);
  EXPECT_EQ(listener.heard, 1) << "the watched object's own layer is heard";
}

// A new parent is a change even when the world pose stays; afterwards the new branch is heard
// and the old one is not.
TEST_F(TransformObservers, ReparentingIsHeardAndTheWatchMovesToTheNewBranch) {
  for (bool stays : {true, false}) {
    SCOPED_TRACE(stays ? "world pose stays" : "local pose stays");
    Object& other = world->createObject("other");
    // The first pass leaves the grandchild under its other parent, so the second has to bring it
    // back before it can test the move again.
    grandchild.transform().setParent(&child.transform());
    // Reset after the step above, since moving back is itself a change of parent and would be
    // counted.
    listener.heard = 0;
    grandchild.transform().setParent(&other.transform(), stays);
    EXPECT_EQ(listener.heard, 1);
    // Both transforms of the old branch are moved, so a watch left on either of them would raise
    // the count.
    child.transform().translate({1, 0, 0});
    root.transform().translate({1, 0, 0});
    EXPECT_EQ(listener.heard, 1) << "the old branch is not heard any more";
    other.transform().translate({0, 1, 0});
    // One for the new parent and one for this move, which shows that the watch now follows the new
    // branch.
    EXPECT_EQ(listener.heard, 2);
  }
}

TEST_F(TransformObservers, ARemovedObserverHearsNothingAndOthersStillHear) {
  // One extra observer shares the listener's transform and the other sits a level higher, so the
  // test covers both several observers on one transform and observers along the chain. Both are
  // locals that the world outlives, so they must be removed before the test ends.
  Listener second, onChild;
  grandchild.transform().addObserver(second);
  child.transform().addObserver(onChild);
  root.transform().translate({1, 0, 0});
  EXPECT_EQ(listener.heard, 1);
  EXPECT_EQ(second.heard, 1);
  EXPECT_EQ(onChild.heard, 1);
  grandchild.transform().removeObserver(second);
  child.transform().removeObserver(onChild);
  // The same move as before: the listener goes from 1 to 2, while the two removed observers stay
  // at 1.
  root.transform().translate({1, 0, 0});
  EXPECT_EQ(listener.heard, 2);
  EXPECT_EQ(second.heard, 1);
  EXPECT_EQ(onChild.heard, 1);
}

}  // namespace
}  // namespace mc::test
