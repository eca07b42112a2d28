/*
 * Checks how a fighter's health record turns changes of its health value into animator parameters
 * and a textured health bar, and how an ability's cost is paid. The tests write the health field
 * directly, and the record notices in its next frame by comparing it with the value it last
 * showed. Several writes between two frames therefore count as one change.
 */
#include "zone/stats.h"

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "zone/zone_scene.h"

namespace mc::test {
namespace {

class StatsTest : public ZoneScene {
 protected:
  StatsTest() {
    Object& o = world->createObject("Fighter");
    o.addComponent<BoxCollider>();
    animator = &o.addComponent<Animator>();
    EXPECT_TRUE(animator->setController("fighter"));
    Object& bar = world->createObject("Bar", &o.transform());
    stats = &o.addComponent<zone::Stats>();
    // The bar and its textures are set before the first frame, because the record starts in that
    // frame and picks up the bar's material then.
    stats->healthBar = bar.addComponent<MeshRenderer>();
    stats->healthTextures = {"healthy", "wounded", "critical"};
    frames(1);
  }
  // Sets health and runs one frame; whether "Pain" fired (it is cleared again for the next).
  bool setHealth(float value) {
    stats->health = value;
    frames(1);
    const bool pain = animator->getBool("Pain");
    animator->resetTrigger("Pain");
    return pain;
  }
  const Material& bar() const { return stats->healthBar->material; }

  Animator* animator;
  zone::Stats* stats;
};

// The offset is 0.5 + health / 200, so 50 gives 0.75 and 1 gives 0.505. The stage limits belong to
// the upper stage: 65 is still healthy and 35 still wounded, while 64.9 and 34.9 drop a stage.
TEST_F(StatsTest, TheBarShowsThreeStagesAndScrollsWithHealth) {
  EXPECT_EQ(stats->maxHealth, 100);
  EXPECT_EQ(stats->healthMat, &stats->healthBar->material);
  struct Case {
    float health;
    const char* texture;
    float offset;
  } cases[] = {
      {50, "wounded", 0.75f},      {70, "healthy", 0.85f},  {65, "healthy", 0.825f},
      {64.9f, "wounded", 0.8245f}, {35, "wounded", 0.675f}, {34.9f, "critical", 0.6745f},
      {1, "critical", 0.505f},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(setHealth(c.health)) << "a rise fires Pain as well as a fall: " << c.health;
    EXPECT_EQ(bar().mainTexture, c.texture) << c.health;
    EXPECT_NEAR(bar().mainTextureOffset.x, c.offset, 1e-5f) << c.health;
    EXPECT_EQ(stats->currentHealthShown(), c.health);
  }
  stats->health = 10;
  stats->health = 1;  // two changes in one frame are one, here none at all
  EXPECT_FALSE(setHealth(1));
}

TEST_F(StatsTest, AnOverHealClampsWithoutPain) {
  ASSERT_TRUE(setHealth(50));
  // 130 is cut to 100 before the bar is drawn, so the offset is 0.5 + 100 / 200 = 1.
  EXPECT_FALSE(setHealth(130));
  EXPECT_EQ(stats->health, 100);
  EXPECT_EQ(bar().mainTexture, "healthy");
  EXPECT_EQ(bar().mainTextureOffset.x, 1);
}

TEST_F(StatsTest, DeathFiresPainAndDeathAndSwitchesTheRecordColliderAndBarOff) {
  ASSERT_TRUE(setHealth(60));
  const float offset = bar().mainTextureOffset.x;
  EXPECT_TRUE(setHealth(-20)) << "straight from 60 to -20 in one frame";
  // The death number may be any of 1 to 3, so the test checks the range and not a value.
  EXPECT_GE(animator->getInteger("Death"), 1);
  EXPECT_LE(animator->getInteger("Death"), 3);
  EXPECT_FALSE(stats->enabled());
  EXPECT_FALSE(stats->getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(stats->healthBar->enabled());
  // The offset is still the one for 60, 0.8; the dying frame does not scroll the bar to -20.
  EXPECT_EQ(bar().mainTextureOffset.x, offset) << "the offset stays on the dying frame";
  // A disabled record gets no more frames, so a further drop neither fires Pain nor alters the
  // value written.
  EXPECT_FALSE(setHealth(-50)) << "the record no longer runs";
  EXPECT_EQ(stats->health, -50);
}

// The comparison is strict: 40 pays 30 and leaves 10, but neither 10 nor exactly 30 can pay. A
// refused payment leaves the energy as it was, and a health cost is accepted without touching it.
TEST(StatsAbility, EnergyAbilitiesNeedMoreEnergyThanTheirCost) {
  ASAbility burst;
  burst.cost = CostType::energy;
  burst.costValue = 30;
  float energy = 40;
  EXPECT_TRUE(payAbilityCost(burst, energy));
  EXPECT_EQ(energy, 10);
  EXPECT_FALSE(payAbilityCost(burst, energy));
  energy = 30;
  EXPECT_FALSE(payAbilityCost(burst, energy)) << "exactly the cost is not enough";
  EXPECT_EQ(energy, 30);
  burst.cost = CostType::health;
  EXPECT_TRUE(payAbilityCost(burst, energy));
  EXPECT_EQ(energy, 30) << "only energy costs are spent here";
}

}  // namespace
}  // namespace mc::test
