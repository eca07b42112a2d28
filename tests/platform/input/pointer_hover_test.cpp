/*
 * Places two boxes in front of a camera, moves the mouse over the screen and checks which enter
 * and exit calls reach the components under it. A probe component appends each call to one static
 * list, which the fixture clears on construction, so a test compares the whole history since its
 * scene was built. World points become pixels through the camera, and a step must run after a
 * change of pointer or scene before its calls can be read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/input/input.h"
#include "platform/input/pointer_hover.h"
#include "platform/physics/physics_scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace mc::test {

// Records hover calls as "object:enter" / "object:exit".
class HoverProbe : public Component {
  MC_COMPONENT(HoverProbe)
 public:
  static std::vector<std::string> calls;
  bool destroyOnEnter = false;

  void onPointerEnter() {
    // The call is recorded before the destroy request, while the object's name is certainly still
    // there to read.
    calls.push_back(object().name() + ":enter");
    if (destroyOnEnter) world().destroy(object());
  }
  void onPointerExit() { calls.push_back(object().name() + ":exit"); }
};

std::vector<std::string> HoverProbe::calls;

MC_REFLECT(HoverProbe) {}

namespace {

using Calls = std::vector<std::string>;

// A main camera at the origin looking along +z over an 800 x 600 screen, a box left of the
// centre line and one right of it, 10 m ahead.
class PointerHoverScene : public PhysicsScene {
 protected:
  PointerHoverScene() {
    HoverProbe::calls.clear();
    // pointAt() gets its pixels from the camera, and those depend on this size.
    RenderSystem::of(*world).setScreenSize(800, 600);
    Object& cam = object("Camera", {0, 0, 0});
    cam.setTag("MainCamera");
    camera = &cam.addComponent<Camera>();
    // The boxes are 2 m wide, so they span x = -3..-1 and x = 1..3. The 2 m gap between them is
    // what a test aims through at x = 0.
    left = &box("left", {-2, 0, 10}, {2, 2, 2}).object();
    right = &box("right", {2, 0, 10}, {2, 2, 2}).object();
    left->addComponent<HoverProbe>();
    right->addComponent<HoverProbe>();
    steps(1);  // the boxes reach the physics world
  }
  // Pixels from the lower-left corner; one frame samples the pointer.
  void point(float x, float y) {
    Input::of(*world).setMousePosition({x, y});
    steps(1);
  }
  void pointAt(Vector3 worldPoint) {
    Vector3 s = camera->worldToScreenPoint(worldPoint);
    point(s.x, s.y);
  }
  Calls& calls() { return HoverProbe::calls; }

  Camera* camera;
  Object* left;
  Object* right;
};

TEST_F(PointerHoverScene, EnterAndExitFollowTheObjectUnderThePointer) {
  pointAt({-2, 0, 10});
  EXPECT_EQ(calls(), (Calls{"left:enter"}));
  EXPECT_EQ(PointerHover::of(*world).hovered(), left);
  steps(3);
  EXPECT_EQ(calls(), (Calls{"left:enter"})) << "a held hover calls nothing more";
  pointAt({2, 0, 10});
  EXPECT_EQ(calls(), (Calls{"left:enter", "left:exit", "right:enter"})) << "exit before enter";
  pointAt({0, 5, 10});
  EXPECT_EQ(calls(), (Calls{"left:enter", "left:exit", "right:enter", "right:exit"}));
  EXPECT_EQ(PointerHover::of(*world).hovered(), nullptr);
}

TEST_F(PointerHoverScene, AnObjectMovingUnderAStillPointerIsEntered) {
  pointAt({0, 0, 10});
  EXPECT_TRUE(calls().empty()) << "the gap between the boxes";
  // The mouse is not set again, so this enter can come only from sampling the same pixel against
  // the moved box.
  left->transform().setPosition({0, 0, 10});
  steps(2);
  EXPECT_EQ(calls(), (Calls{"left:enter"}));
}

TEST_F(PointerHoverScene, ARigidBodyTakesTheHoverOfItsChildColliders) {
  // The car has a body but no collider, and the door has the collider but no body. Both carry a
  // probe, so a call made to the door as well would show up in the list.
  Object& car = object("car", {0, 3, 10});
  car.addComponent<RigidBody>().setIsKinematic(true);
  car.addComponent<HoverProbe>();
  Object& door = object("door", {0, 3, 10}, &car.transform());
  door.addComponent<BoxCollider>();
  door.addComponent<HoverProbe>();
  steps(1);
  pointAt({0, 3, 10});
  EXPECT_EQ(calls(), (Calls{"car:enter"}));
}

TEST_F(PointerHoverScene, NothingIsHoveredWithoutAPointerTargetOrListener) {
  // Each arrange() takes away one condition for a hover, and the loop then restores all of them,
  // whichever one the case changed.
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"masked layer",
       [this] {
         left->setLayer(3);
         // 1 << 3 is 8, and its complement keeps all layers except 3, the one the box was just
         // moved to.
         PointerHover::of(*world).mask = ~(LayerMask{1} << 3);
       }},
      {"trigger collider", [this] { left->getComponent<BoxCollider>()->setIsTrigger(true); }},
      {"disabled listener", [this] { left->getComponent<HoverProbe>()->setEnabled(false); }},
      {"no main camera", [this] { camera->object().setTag("Untagged"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object* keepLeft = left;
    c.arrange();
    steps(1);
    pointAt({-2, 0, 10});
    EXPECT_TRUE(calls().empty());
    // Put the scene back for the next case.
    keepLeft->setLayer(0);
    PointerHover::of(*world).mask = kAllLayers;
    keepLeft->getComponent<BoxCollider>()->setIsTrigger(false);
    keepLeft->getComponent<HoverProbe>()->setEnabled(true);
    camera->object().setTag("MainCamera");
    // The pointer leaves before the step inside point() runs, so the restored box is not hovered
    // when the next case begins.
    point(-100, -100);
    calls().clear();
  }
  point(-1, 300);
  EXPECT_TRUE(calls().empty()) << "a pointer off the screen";
}

TEST_F(PointerHoverScene, AnObjectDestroyedWhileHoveredGetsNoExit) {
  left->getComponent<HoverProbe>()->destroyOnEnter = true;
  pointAt({-2, 0, 10});
  // Gives the destruction requested by the enter call time to finish before the pointer moves on
  // to the other box.
  steps(1);
  pointAt({2, 0, 10});
  EXPECT_EQ(calls(), (Calls{"left:enter", "right:enter"}));
}

}  // namespace
}  // namespace mc::test
