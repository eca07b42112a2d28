#include <gtest/gtest.h>

#include "platform/animation/animation_test_world.h"
#include "platform/animation/animator.h"
#include "platform/core/reflect.h"

namespace mc::test {
namespace {

// Records where in the frame it runs and sets hand and head goals in the IK pass.
class IkProbe : public Component {
  MC_COMPONENT(IkProbe)
 public:
  bool grip = true;
  void update() { journal().push_back("update"); }
  void onRootMotion() { journal().push_back("rootMotion"); }
  void onIk(int layer) {
    journal().push_back("ik:" + std::to_string(layer));
    Animator* a = getComponent<Animator>();
    if (!grip) return;
    a->setIkPosition(IkGoal::RightHand, {0, 1, static_cast<float>(layer)});
    a->setIkPositionWeight(IkGoal::RightHand, 1);
    a->setLookAtPosition({0, 2, 100});
    a->setLookAtWeight(1);
  }
  void lateUpdate() { journal().push_back("lateUpdate"); }
};

MC_REFLECT(IkProbe) {}

class IkPass : public AnimationTest {};

TEST_F(IkPass, RunsForEachIkLayerBetweenUpdateAndLateUpdate) {
  Animator& a = animated("walker");  // layers 0 and 2 take the IK pass, layer 1 does not
  IkProbe& probe = a.object().addComponent<IkProbe>();
  frames(1);
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"update", "rootMotion", "ik:0", "ik:2", "lateUpdate"}));
  const IkGoals& head = a.ikGoals(2);
  EXPECT_FLOAT_EQ(head[IkGoal::RightHand].positionWeight, 1);
  EXPECT_FLOAT_EQ(head[IkGoal::RightHand].position.z, 2);  // goals land in the pass's layer
  EXPECT_FLOAT_EQ(a.ikGoals(0)[IkGoal::RightHand].position.z, 0);
  EXPECT_FLOAT_EQ(head.lookAtWeight, 1);
  EXPECT_FLOAT_EQ(a.ikGoals(1)[IkGoal::RightHand].positionWeight, 0);

  probe.grip = false;  // a goal applies only in frames that set it
  frames(1);
  EXPECT_FLOAT_EQ(a.ikGoals(2)[IkGoal::RightHand].positionWeight, 0);
  EXPECT_FLOAT_EQ(a.ikGoals(2).lookAtWeight, 0);
}

}  // namespace
}  // namespace mc::test
