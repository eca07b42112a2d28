/*
 * Exercises healing pick-ups, the player's targeted slot, floating hit text and timed removal,
 * with a world built afresh for each test. The Pickups fixture sets up a floor, a zone and a
 * player that stays put, so distances can be worked out by hand; the hit text tests make their own
 * objects. Objects made between frames only start in the next one, so fields are set first, a
 * frame is run, and then the components are read. Time comes solely from the frames a test runs.
 */
#include "zone/pick_up.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/text_mesh.h"
#include "zone/env_target.h"
#include "zone/hit.h"
#include "zone/kill_object.h"
#include "zone/zone_scene.h"

namespace mc::test {
namespace {

// The player (its capsule 0.5 m round, 2 m tall, standing at the origin) in one zone.
class Pickups : public ZoneScene {
 protected:
  // The zone takes the floor collider, so the floor is made first. The body is kinematic so that
  // physics cannot move the capsule: the distances in the tests count on it standing at the
  // origin.
  Pickups() {
    Collider& ground = floor("Ground", {0, 0, 0}, {40, 0, 40});
    zone::Zone& z = zoneAt("Z", {0, 2, 0}, {40, 6, 40}, {&ground});
    player = &playerAt({0, 0, 0});
    player->getComponent<RigidBody>()->setIsKinematic(true);
    stats = player->getComponent<zone::Stats>();
    stats->health = 100;
    orbitCamera();
    game(z);
  }
  // The fields may be set after the component is added because it first looks for the player in
  // the next frame. The returned reference is dead once the pick-up has removed itself.
  zone::PickUp& pickup(Vector3 at, float radius, float amount) {
    Object& o = world->createObject("Pickup");
    o.transform().setPosition(at);
    auto& p = o.addComponent<zone::PickUp>();
    p.radius = radius;
    p.amount = amount;
    return p;
  }

  ZonePlayerController* player;
  zone::Stats* stats;
};

TEST_F(Pickups, HealWithinReachAndRemoveThemselvesInTheSameFrame) {
  frames(1);
  // The record gets one frame with 40 before there are pick-ups, so the heal is added to a settled
  // value: 40 + 25 = 65.
  stats->health = 40;
  frames(1);
  // Raised 1 m, the ray runs level toward the capsule's side 0.5 m from its axis.
  zone::PickUp& far = pickup({3, 0, 0}, 2, 25);   // the surface 2.5 m away
  zone::PickUp& near = pickup({2, 0, 0}, 2, 25);  // 1.5 m away
  // Its surface distance is 1.5 - 0.5 = 1, well within the reach of 2, so only the two flags can
  // keep it from healing.
  zone::PickUp& off = pickup({1.5f, 0, 0}, 2, 25);
  off.forPlayer = false;
  off.forEnemy = true;
  // Weak references are needed here, as a plain reference to the near object could not be tested
  // after its removal.
  const Ref<Object> nearObject(near.object()), farObject(far.object());
  frames(1);  // made between frames, they start and look in the next frame
  EXPECT_EQ(stats->health, 65);
  EXPECT_FALSE(nearObject) << "the near one is gone at the end of that frame";
  EXPECT_TRUE(farObject);
  frames(30);
  EXPECT_EQ(stats->health, 65) << "out of reach, and one that is not for the player";
  EXPECT_TRUE(off.enabled());
}

// 100 + 30 would be 130. The pick-up is still used up although it adds nothing.
TEST_F(Pickups, ACollectionAtFullHealthIsClampedToTheMaximum) {
  pickup({1, 0, 0}, 2, 30);
  frames(3);
  EXPECT_EQ(stats->health, 100);
  EXPECT_EQ(world->find("Pickup"), nullptr);
}

TEST_F(Pickups, PointingAtATargetSetsAndClearsTheTargetedSlot) {
  Object& dummy = world->createObject("Dummy");
  dummy.transform().setPosition({5, 1, 5});
  dummy.addComponent<BoxCollider>();
  auto& target = dummy.addComponent<zone::EnvTarget>();
  Object& cam = *world->find("Main Camera");
  // The orbit camera is switched off so that it does not compete with the position set here. From
  // (5, 1, -5), unrotated, the camera looks along +z, so the middle of the screen meets the dummy
  // 10 units ahead and (10, 10), near a corner, misses it.
  cam.getComponent<ZoneOrbitCamera>()->setEnabled(false);
  cam.transform().setPosition({5, 1, -5});
  cam.transform().setRotation(Quaternion::identity());
  Input& in = Input::of(*world);
  const Screen& screen = RenderSystem::of(*world).screen();
  const Vector2 centre{screen.width / 2.0f, screen.height / 2.0f};
  in.setMousePosition({10, 10});
  frames(1);
  // The test never assigns the collider; the target has found the one on its own object.
  EXPECT_EQ(target.collider.get(), dummy.getComponent<BoxCollider>());
  in.setMousePosition(centre);
  frames(1);
  EXPECT_TRUE(target.targeted);
  EXPECT_EQ(player->targetedObject.get(), &dummy);
  EXPECT_EQ(player->rangeToTarget, 0) << "a target leaves the range alone";

  Object& other = world->createObject("Other");
  // The pointer still rests on the target here. When it leaves, the slot must be compared with the
  // target's own object before clearing, or the other entry would be lost.
  player->targetedObject = other;  // something else took the slot meanwhile
  in.setMousePosition({10, 10});
  frames(1);
  EXPECT_FALSE(target.targeted);
  EXPECT_EQ(player->targetedObject.get(), &other) << "only its own entry is cleared";
  // Pointing and leaving again with nobody else writing the slot shows the ordinary case, which
  // ends in null.
  in.setMousePosition(centre);
  frames(1);
  in.setMousePosition({10, 10});
  frames(1);
  EXPECT_EQ(player->targetedObject.get(), nullptr);
}

// Hit text on a 50 Hz physics clock, one step a frame.
class HitText : public ZoneScene {
 protected:
  // Both texts are children, so they move, turn and scale with the hit. With these values alpha
  // stays 1 for the first second and then drops by 1 a second, and the object goes after 2.5 s.
  // Black differs from the default colour so that a fade that overwrote the colour would show.
  zone::Hit& hit(float startScale) {
    Object& o = world->createObject("Hit");
    o.transform().setLocalScale({startScale, startScale, startScale});
    auto& h = o.addComponent<zone::Hit>();
    h.yellow = world->createObject("Yellow", &o.transform()).addComponent<TextMesh>();
    h.black = world->createObject("Black", &o.transform()).addComponent<TextMesh>();
    h.black->color = Color::black();
    h.lifespan = 2.5f, h.fadeTime = 1, h.fadeSpeed = 1, h.maxSize = 1, h.speed = 2;
    h.text = "12";
    return h;
  }
};

TEST_F(HitText, GrowsRisesFadesAndGoesOnTheFixedClock) {
  Object& cam = world->createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  cam.transform().setPosition({0, 0, -10});
  zone::Hit& h = hit(0.1f);
  Transform& t = h.transform();
  world->frame(0.01);  // half a step: the fixed clock stays at the creation time
  // The starting scale of 0.1 plays no part: growth counts from 0.
  EXPECT_FLOAT_EQ(t.localScale().x, 0.03f) << "(0 + 0.01) x 3 on its first frame";
  EXPECT_EQ(h.yellow->text, "12");
  EXPECT_EQ(h.black->text, "12");
  EXPECT_NEAR(t.position().y, 2 * 0.01, 1e-6);
  EXPECT_NEAR(dot(t.forward(), Vector3::back()), 1, 1e-4) << "it faces the camera";
  frames(75);  // 1.5 s on the fixed clock
  EXPECT_NEAR(h.currentTime(), 1.5f, 1e-4);
  // 75 steps of 0.02 s make 1.5 s, half a second into the fade: 1 - 0.5 = 0.5.
  EXPECT_NEAR(h.yellow->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(h.black->color.a, 0.5f, 1e-4);
  EXPECT_EQ(h.black->color.r, 0) << "colours are kept";
  const float grown = t.localScale().x;
  EXPECT_GE(grown, 1) << "grew by 3 a second, then stopped";
  // Growth stops on the first frame at or past 1, so it can overshoot by at most one frame's
  // growth, 3 x 0.02 = 0.06.
  EXPECT_LT(grown, 1 + 3 * kDt + 1e-4);
  frames(25);  // 2.0 s
  EXPECT_NEAR(h.yellow->color.a, 0, 1e-3);
  EXPECT_EQ(t.localScale().x, grown);
  frames(10);
  EXPECT_LT(h.yellow->color.a, 0) << "not clamped";
  // 110 frames are 2.2 s, plus the first 0.01 s: 2 x 2.21 = 4.42 up.
  EXPECT_NEAR(t.position().y, 2 * (0.01 + 110 * kDt), 1e-3);

  world->setTimeScale(0);
  const Vector3 at = t.position();
  const float alpha = h.yellow->color.a;
  // Level with the text and 10 to its side, so facing the camera now means facing +x.
  cam.transform().setPosition({10, at.y, at.z});
  frames(100);
  EXPECT_EQ(t.position(), at) << "paused: neither ages nor rises nor fades";
  EXPECT_EQ(h.yellow->color.a, alpha);
  EXPECT_NEAR(dot(t.forward(), Vector3::right()), 1, 1e-4) << "but still faces the camera";
  world->setTimeScale(1);
  // 110 + 14 frames are 2.48 s, just short of 2.5; two more reach 2.52. The hundred paused frames
  // add nothing.
  frames(14);  // 2.48 s
  EXPECT_NE(world->find("Hit"), nullptr);
  frames(2);
  EXPECT_EQ(world->find("Hit"), nullptr) << "removed once older than its lifespan";
}

TEST_F(HitText, KillObjectRemovesItsObjectAfterItsLifespanOfGameTime) {
  auto& k = world->createObject("Spark").addComponent<zone::killObject>();
  k.lifespan = 0.5f;
  // 24 frames are 0.48 s of the 0.5. The 50 paused frames would add a whole second if real time
  // counted, and the last two bring game time to 0.52 s.
  frames(24);
  EXPECT_NE(world->find("Spark"), nullptr);
  world->setTimeScale(0);
  frames(50);
  EXPECT_NE(world->find("Spark"), nullptr);
  world->setTimeScale(1);
  frames(2);
  EXPECT_EQ(world->find("Spark"), nullptr);
}

}  // namespace
}  // namespace mc::test
