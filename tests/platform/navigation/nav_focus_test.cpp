#include <gtest/gtest.h>

#include "nav_scene.h"
#include "platform/navigation/nav_focus.h"
#include "platform/render/camera.h"

namespace mc::test {
namespace {

using Avoidance = NavigationWorld::Avoidance;

// Agents round a focus at the origin on 200 x 200 m of ground, seen by a camera that stands
// behind it looking along +z.
class NavFocusLevels : public ::testing::Test, public NavScene {
 protected:
  NavFocusLevels() {
    ground({0, 0, 0}, 100, 100);
    surface();
    Object& camera = world.createObject("Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 10, -20});
    camera.addComponent<Camera>();
    focus = &world.createObject("Focus").addComponent<NavFocus>();
    focus->fullRadius = 20;
    focus->reducedRadius = 50;
  }
  Avoidance after(NavAgent& a) {
    run(kFrame);
    return nav().avoidance(a);
  }
  NavFocus* focus = nullptr;
};

TEST_F(NavFocusLevels, FullNearReducedFarInViewNoneUnseenOrBeyond) {
  NavAgent& near = agent({0, 0, -15});    // behind the camera, but near
  NavAgent& seen = agent({0, 0, 35});     // ahead, in view
  NavAgent& unseen = agent({35, 0, -5});  // beside the camera, out of view
  NavAgent& beyond = agent({0, 0, 80});   // ahead, in view, past the reduced radius
  run(kFrame);
  EXPECT_EQ(nav().avoidance(near), Avoidance::Full);
  EXPECT_EQ(nav().avoidance(seen), Avoidance::Reduced);
  EXPECT_EQ(nav().avoidance(unseen), Avoidance::None);
  EXPECT_EQ(nav().avoidance(beyond), Avoidance::None);
  // The levels follow the agent and the focus every frame; without a focus all avoid fully.
  focus->transform().setPosition({0, 0, 70});
  EXPECT_EQ(after(beyond), Avoidance::Full);
  focus->setEnabled(false);
  EXPECT_EQ(after(seen), Avoidance::Full);
  EXPECT_EQ(after(unseen), Avoidance::Full);
}

}  // namespace
}  // namespace mc::test
