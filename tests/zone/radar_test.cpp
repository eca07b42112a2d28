/*
 * Checks an enemy's radar: an arrow that turns toward the enemy's dot, and a cross-fade that hides
 * the arrow and shows the dot when the enemy is close. Each test builds an enemy with its dot and
 * a separate carrier with the arrow, then moves the enemy or changes its health and reads the
 * result a frame later. The enemy's record links the two halves, since its death removes both the
 * dot and the carrier.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/render/mesh_renderer.h"
#include "zone/enemy_radar.h"
#include "zone/radar_dot.h"
#include "zone/stats.h"
#include "zone/zone_scene.h"

namespace mc::test {
namespace {

// At 60 frames a second a fade rate of 20 covers exactly a third of the remaining way per frame,
// which keeps the expected values simple.
constexpr double kFrame = 1.0 / 60;
constexpr char kTint[] = "_TintColor";

// An enemy with its record and its dot (a child on the map plane) and, apart from it, the
// arrow's carrier with the arrow mesh under it. The arrow's material has the faded property
// unless a test clears it.
class RadarTest : public ZoneScene {
 protected:
  // The dot starts with alpha 0 and the arrow with alpha 1, the state for a distant enemy. Neither
  // part is given its record here; both have to find it themselves. A further call overwrites the
  // pointers, so the previous objects must be destroyed first.
  void build(Vector3 enemyAt, Vector3 carrierAt, bool arrowHasProperty = true) {
    Object& enemy = world->createObject("Enemy");
    enemy.transform().setPosition(enemyAt);
    stats = &enemy.addComponent<zone::Stats>();
    dot = &world->createObject("RadarDot", &enemy.transform());
    dot->transform().setPosition({enemyAt.x, zone::RadarDot::kHeight, enemyAt.z});
    dot->addComponent<MeshRenderer>().material.setColor(kTint, {1, 0, 0, 0});
    dotPart = &dot->addComponent<zone::RadarDot>();
    carrier = &world->createObject("Radar");
    carrier->transform().setPosition(carrierAt);
    arrow = &world->createObject("Arrow", &carrier->transform());
    MeshRenderer& mesh = arrow->addComponent<MeshRenderer>();
    if (arrowHasProperty) mesh.material.setColor(kTint, {0, 1, 0, 1});
    radar = &carrier->addComponent<zone::EnemyRadar>();
    radar->target = dot;
    radar->arrow = arrow;
    radar->property = kTint;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kFrame);
  }
  Color arrowColor() const { return arrow->getComponent<MeshRenderer>()->material.getColor(kTint); }
  Color dotColor() const { return dot->getComponent<MeshRenderer>()->material.getColor(kTint); }
  // The arrow points along the carrier's local -z, so its heading is the rotation applied to back,
  // not forward.
  Vector3 pointing() const { return carrier->transform().rotation() * Vector3::back(); }

  zone::Stats* stats = nullptr;
  Object* dot = nullptr;
  zone::RadarDot* dotPart = nullptr;
  Object* carrier = nullptr;
  Object* arrow = nullptr;
  zone::EnemyRadar* radar = nullptr;
};

void expectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(RadarTest, TheArrowTurnsHorizontallyTowardTheDotHeldOnItsPlane) {
  build({3, 0, 4}, {0, 2, 0});
  frames(1);
  EXPECT_EQ(dotPart->stats.get(), stats);
  EXPECT_EQ(radar->stats.get(), stats);
  // 3 across and 4 deep are 5 long, hence 0.6 and 0.8.
  expectNear(pointing(), {0.6f, 0, 0.8f}, "toward (3, 4) across, level despite the dot's depth");
  // The order matters: the last enemy position has no horizontal direction from the carrier, so
  // the expected heading is the one left by the case before it.
  struct Case {
    Vector3 enemy;
    Vector3 expected;
  } cases[] = {
      {{0, 7, -5}, {0, 0, -1}},  // along the arrow's own axis
      {{0, 0, 9}, {0, 0, 1}},    // straight behind it
      {{-2, 30, 0}, {-1, 0, 0}},
      {{0, 0, 0}, {-1, 0, 0}},  // straight below: the last heading stays
  };
  for (const Case& c : cases) {
    // The dot is a child and is carried along to the enemy's new height; the frame has to put it
    // back on its plane.
    stats->transform().setPosition(c.enemy);
    frames(1);
    expectNear(pointing(), c.expected, "after the enemy moved");
    const Vector3 p = dot->transform().position();
    EXPECT_EQ(p.y, zone::RadarDot::kHeight) << "the dot goes back down after the enemy's move";
    EXPECT_FLOAT_EQ(p.x, c.enemy.x);
    EXPECT_FLOAT_EQ(p.z, c.enemy.z);
  }
}

TEST_F(RadarTest, WithinTheDistanceTheArrowFadesOutAndTheDotFadesIn) {
  // The distance is the full 3-D one to the dot on its plane, so the carrier sits there too.
  build({9.9f, 0, 0}, {0, zone::RadarDot::kHeight, 0});
  float expected = 1;
  for (int i = 0; i < 6; ++i) {
    frames(1);
    // The remainder shrinks by a third each frame: 1, 0.667, 0.444, and about 0.088 after six
    // frames.
    expected -= expected / 3;  // 20 x 1/60 of what remains
    EXPECT_NEAR(radar->alpha(), expected, 1e-5f) << "frame " << i;
    EXPECT_NEAR(arrowColor().a, expected, 1e-5f);
    EXPECT_NEAR(dotColor().a, 1 - expected, 1e-5f);
  }
  EXPECT_EQ(arrowColor().g, 1) << "only the alpha of the read colour changes";
  EXPECT_EQ(dotColor().r, 1);
  stats->transform().setPosition({10, 0, 0});  // not below the distance: back toward visible
  frames(1);
  // The fade turns round from where it was, without a jump: from 0.088 by a third of the missing
  // 0.912, to about 0.392.
  EXPECT_NEAR(radar->alpha(), expected + (1 - expected) / 3, 1e-5f);
  EXPECT_NEAR(dotColor().a, 1 - radar->alpha(), 1e-5f);
}

TEST_F(RadarTest, FarOrAtTheDistanceTheArrowStaysAndTheDotStaysHidden) {
  // Exactly 10 counts as far, so the first value guards the comparison against becoming "less or
  // equal".
  const float distances[] = {10, 10.1f, 200};
  for (float d : distances) {
    build({d, 0, 0}, {0, zone::RadarDot::kHeight, 0});
    frames(3);
    EXPECT_EQ(radar->alpha(), 1) << d;
    EXPECT_EQ(arrowColor().a, 1) << d;
    EXPECT_EQ(dotColor().a, 0) << d;
    // The carrier is not under the enemy, so both roots are destroyed; the dot and arrow go with
    // them. The frame lets the removal finish before the next build.
    world->destroy(stats->object());
    world->destroy(*carrier);
    frames(1);
  }
}

TEST_F(RadarTest, AnArrowMaterialWithoutThePropertyOnlyTurnsAndIsRemoved) {
  // The dot is 5 away, close enough to fade: with the property present its alpha would be about
  // 0.7 after three frames.
  build({0, 0, -5}, {0, zone::RadarDot::kHeight, 0}, false);
  frames(3);
  // The radar has emptied the name it was given, which is how it marks that there is nothing to
  // fade.
  EXPECT_TRUE(radar->property.empty());
  EXPECT_FALSE(arrow->getComponent<MeshRenderer>()->material.hasColor(kTint));
  EXPECT_EQ(dotColor().a, 0) << "the dot's material is left alone";
  stats->transform().setPosition({5, 0, 0});
  frames(1);
  expectNear(pointing(), {1, 0, 0}, "it still turns");
  const Ref<Object> dotRef(dot), carrierRef(carrier);
  // Exactly 0 already counts as dead.
  stats->health = 0;
  frames(1);
  EXPECT_FALSE(dotRef);
  EXPECT_FALSE(carrierRef);
}

TEST_F(RadarTest, TheEnemysDeathRemovesDotAndRadarInTheSameFrame) {
  // At 20 units no fade is running, so the removal cannot depend on the enemy being close.
  build({20, 0, 0}, {0, 0, 0});
  frames(2);
  const Ref<Object> dotRef(dot), carrierRef(carrier), arrowRef(arrow);
  stats->health = 1;
  frames(1);
  EXPECT_TRUE(dotRef && carrierRef) << "hurt is not dead";
  stats->health = -5;
  frames(1);
  EXPECT_FALSE(dotRef);
  EXPECT_FALSE(carrierRef);
  EXPECT_FALSE(arrowRef) << "the arrow goes with its carrier";
  // The enemy's own object stays; only its dot has left the hierarchy.
  EXPECT_TRUE(stats->object().transform().childCount() == 0);
  // One more frame runs with the record still there and its radar parts gone.
  frames(1);
}

}  // namespace
}  // namespace mc::test
