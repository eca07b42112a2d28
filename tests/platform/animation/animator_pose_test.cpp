#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/animation_test_world.h"
#include "platform/animation/animator.h"
#include "platform/animation/two_bone_ik.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/render/camera.h"

namespace mc::test {
namespace {

void expectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Counts clip events of swing.json.
class StepProbe : public Component {
  MC_COMPONENT(StepProbe)
 public:
  void Step(int n) { journal().push_back("Step(" + std::to_string(n) + ")"); }
};

MC_REFLECT(StepProbe) {
  t.method("Step", &StepProbe::Step);
}

// Sets the right-hand goal of posed.json in every IK pass.
class ReachFor : public Component {
  MC_COMPONENT(ReachFor)
 public:
  Vector3 target;
  void onIk(int) {
    Animator* a = getComponent<Animator>();
    a->setIkPosition(IkGoal::RightHand, target);
    a->setIkPositionWeight(IkGoal::RightHand, 1);
  }
};

MC_REFLECT(ReachFor) {}

// A model with the parts posed.json and swing.json name: Arm (with Elbow under it), Hand,
// Head and Body/Tail; no Wing.
class Poses : public AnimationTest {
 protected:
  Animator& model(const std::string& name = "model") {
    Object& root = world->createObject(name);
    auto part = [&](const std::string& n, Transform* parent, Vector3 at) -> Transform& {
      Object& o = world->createObject(n);
      o.transform().setParent(parent ? parent : &root.transform(), false);
      o.transform().setLocalPosition(at);
      return o.transform();
    };
    arm = &part("Arm", nullptr, {0, 2, 0});
    elbow = &part("Elbow", arm, {0, -1, 0});
    hand = &part("Hand", nullptr, {0, 0, 0});
    head = &part("Head", nullptr, {0, 3, 0});
    Transform& body = part("Body", nullptr, {0, 1, 0});
    tail = &part("Tail", &body, {0, 0, -1});
    Animator& a = root.addComponent<Animator>();
    EXPECT_TRUE(a.setController("posed"));
    return a;
  }
  Transform *arm = nullptr, *elbow = nullptr, *hand = nullptr, *head = nullptr, *tail = nullptr;
};

TEST_F(Poses, AClipPosesItsPartsAndLoops) {
  Animator& a = model();
  a.object().addComponent<StepProbe>();
  a.play("Swing");
  frames(16);  // a quarter of the 1 s loop
  expectNear(arm->localPosition(), {1, 0, 0});
  EXPECT_LT(Quaternion::angle(arm->localRotation(), Quaternion::euler(0, 45, 0)), 0.05f);
  EXPECT_GT(tail->localScale().x, 1.5f);
  frames(64);  // a whole loop later: the same pose
  expectNear(arm->localPosition(), {1, 0, 0});
  // Clip events on the state's time line: once per pass, the seam included.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Step(0)", "Step(1)", "Step(0)"}));
  // Leaving for a clip without the tail puts the tail back at rest.
  a.play("A");
  frames(1);
  expectNear(tail->localScale(), {1, 1, 1});
  expectNear(arm->localPosition(), {1, 0, 0});
  EXPECT_EQ(arm->localRotation(), Quaternion::identity());
}

TEST_F(Poses, OnePartMissingFromTheModelWarnsOnceAndItsTrackIsSkipped) {
  Animator& a = model();
  Animator& b = model("other");
  a.play("Swing");
  b.play("Swing");
  frames(20);
  EXPECT_EQ(logged("no part \"Wing\""), 2);  // one line per model
  expectNear(a.transform().find("Arm")->localPosition(),
             b.transform().find("Arm")->localPosition());
}

TEST_F(Poses, APartDestroyedIsNoLongerPosed) {
  Animator& a = model();
  a.play("Swing");
  frames(2);
  world->destroy(tail->object());
  frames(2);  // gone at the end of the first: the pose after it must not reach it
  a.play("A");
  frames(2);
  expectNear(arm->localPosition(), {1, 0, 0});
}

TEST_F(Poses, ACrossfadeBlendsThePosesOverItsTime) {
  Animator& a = model();
  frames(1);
  expectNear(arm->localPosition(), {1, 0, 0});
  a.setBool("Go", true);
  frames(1);  // the crossfade starts at the end of this frame
  for (int n = 1; n <= 32; ++n) {
    frames(1);
    const float w = std::min(1.0f, n * kDt / 0.5f);
    SCOPED_TRACE(n);
    expectNear(arm->localPosition(), {1 + 2 * w, 0, 0});
    EXPECT_EQ(a.isCurrentState("A", 0), n < 32);  // the source state until the fade ends
  }
}

TEST_F(Poses, AMaskedLayerLeavesTheOtherPartsToTheLayersBelow) {
  Animator& a = model();
  a.setLayerWeight(1, 1);
  frames(1);
  expectNear(head->localPosition(), {0, 3, 0});  // "Nod" over the head
  expectNear(arm->localPosition(), {1, 0, 0});   // the arm keeps the base layer's "A"
  a.setLayerWeight(1, 0.5f);
  frames(1);
  expectNear(head->localPosition(), {0, 2, 0});
  expectNear(arm->localPosition(), {1, 0, 0});
}

TEST_F(Poses, ABlendStateMixesItsClipsByItsParameter) {
  Animator& a = model();
  a.setBool("Mix", true);
  a.setFloat("Blend", 0.25f);
  frames(2);
  expectNear(arm->localPosition(), {1.5f, 0, 0});
  a.setFloat("Blend", 2);  // beyond the last clip: that clip alone
  frames(1);
  expectNear(arm->localPosition(), {3, 0, 0});
}

TEST_F(Poses, RootMotionFromAClipAddsUpToItsDisplacementOverOnePlay) {
  Animator& a = model();
  a.transform().setEulerAngles({0, 90, 0});  // facing +x
  a.setBool("Walk", true);
  frames(1);  // into "Stride" at the end of this frame
  const Vector3 start = a.transform().position();
  frames(32);  // one 0.5 s play: 2 m
  expectNear(a.transform().position() - start, {2, 0, 0});
  frames(8);  // a quarter more: the clip's first quarter of motion
  expectNear(a.transform().position() - start, {2.25f, 0, 0});
}

TEST_F(Poses, ModelsOutOfTheCamerasViewKeepTimeAndEventsButNotPoses) {
  Object& camera = world->createObject("camera");
  camera.setTag("MainCamera");
  camera.addComponent<Camera>();
  camera.transform().setPosition({0, 0, -10});  // looking along +z at the model
  Animator& a = model();
  a.object().addComponent<StepProbe>();
  a.play("Swing");
  frames(16);
  EXPECT_TRUE(a.poseShown());
  expectNear(arm->localPosition(), {1, 0, 0});
  camera.transform().setEulerAngles({0, 180, 0});  // now looking away
  frames(16);
  EXPECT_FALSE(a.poseShown());
  expectNear(arm->localPosition(), {1, 0, 0});  // not posed since
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 0.5f);
  EXPECT_EQ(journal().size(), 2u);  // the event at 0.5 still came
}

TEST_F(Poses, TheIkPassMovesTheLimbTheAvatarNames) {
  Animator& a = model();
  ReachFor& reach = a.object().addComponent<ReachFor>();
  // Arm joint at (0, 2, 0), elbow 1 below it, the hand (not under the elbow) 1 below that
  // after a small bend, so the limb has a plane to bend in.
  hand->setPosition({0.2f, 0.02f, 0});
  reach.target = {1, 1, 0};
  frames(1);
  expectNear(hand->position(), {1, 1, 0}, 2e-3f);
}

TEST(TwoBoneIk, ReachesAReachableTargetAndStretchesTowardAnUnreachableOne) {
  World world;
  Object& upper = world.createObject("upper");
  Object& lower = world.createObject("lower");
  Object& end = world.createObject("end");
  lower.transform().setParent(&upper.transform(), false);
  end.transform().setParent(&lower.transform(), false);
  lower.transform().setLocalPosition({0, -1, 0});
  end.transform().setLocalPosition({0, -0.8f, 0.6f});
  struct Case {
    Vector3 target;
    Vector3 reached;
  };
  const Case cases[] = {
      {{0, -1, 1}, {0, -1, 1}},                    // bent
      {{1.2f, -0.5f, 0.4f}, {1.2f, -0.5f, 0.4f}},  // off to the side
      {{0, -10, 0}, {0, -2, 0}},                   // too far: straight toward it
      {{0, 0, 0}, {0, 0, 0}},                      // at the shoulder: no NaN
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.y);
    solveTwoBoneIk(upper.transform(), lower.transform(), end.transform(), c.target, 1);
    const Vector3 got = end.transform().position();
    EXPECT_FALSE(std::isnan(got.x) || std::isnan(got.y) || std::isnan(got.z));
    if (c.target != Vector3::zero()) expectNear(got, c.reached, 2e-3f);
    // The bones keep their lengths.
    EXPECT_NEAR((lower.transform().position() - upper.transform().position()).magnitude(), 1,
                1e-4f);
    EXPECT_NEAR((got - lower.transform().position()).magnitude(), 1, 1e-4f);
  }
}

}  // namespace
}  // namespace mc::test
