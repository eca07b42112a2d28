#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/police_ai_spawner.h"
#include "enemies/police_car.h"
#include "enemies/police_man_kick_start.h"
#include "platform/core/object.h"
#include "platform/core/template_library.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_focus.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/box_collider.h"

namespace mc::test {
namespace {

constexpr float kDt = 1.0f / 60;

// What a chase did: every agent's and police man's place in every frame, and when each car
// reached its target, let its man out and when he took over.
struct Chase {
  std::vector<Vector3> places;
  std::vector<std::string> events;
};

// Four cars converging on a still player, as in the police car tests, the player carrying a
// focus with the given full radius, or none (radius below zero).
Chase runChase(float fullRadius) {
  WorldSettings settings;
  settings.assetsDir = MECHCITY_ASSETS_DIR;
  World world(settings);
  Object& ground = world.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().setSize({200, 1, 200});
  world.createObject("NavSurface").addComponent<NavSurface>();
  Object& player = world.createObject("Player");
  player.setTag("Player");
  if (fullRadius >= 0) player.addComponent<NavFocus>().fullRadius = fullRadius;
  auto& spawner = world.createObject("PoliceAISpawner").addComponent<PoliceAISpawner>();
  spawner.Target = &player;
  spawner.SpawnCount = 0;
  std::vector<Object*> cars;
  for (const Vector3 at :
       {Vector3(0, 0, 60), Vector3(8, 0, 68), Vector3(-8, 0, 64), Vector3(2, 0, 76)}) {
    Object* o = world.instantiate(TemplateRef{world.templates().get("PoliceCar")}, at,
                                  Quaternion::identity());
    auto* c = o->getComponent<PoliceCar>();
    c->Target = &player;
    c->PAIS = &spawner;
    spawner.PoliceCarAIs.push_back(c);
    cars.push_back(o);
  }
  Chase chase;
  std::vector<int> stage(cars.size(), 0);
  std::vector<Object*> men(cars.size(), nullptr);
  for (int frame = 1; frame <= 60 * 30; ++frame) {
    world.frame(kDt);
    for (const auto& o : world.objects())
      if (o->getComponent<NavAgent>() || o->tag() == "PoliceMan")
        chase.places.push_back(o->transform().position());
    for (size_t c = 0; c < cars.size(); ++c) {
      const std::string at = " car " + std::to_string(c) + " frame " + std::to_string(frame);
      auto* car = cars[c]->getComponent<PoliceCar>();
      if (stage[c] == 0 && car && car->reached()) {
        chase.events.push_back("reached" + at);
        stage[c] = 1;
      }
      if (stage[c] <= 1 && !car) {
        chase.events.push_back("released" + at);
        stage[c] = 2;
        for (const auto& o : world.objects())
          if (o->tag() == "PoliceMan" && std::find(men.begin(), men.end(), o.get()) == men.end())
            men[c] = o.get();
      }
      if (stage[c] == 2 && men[c] && !men[c]->getComponent<PoliceManKickStart>()) {
        chase.events.push_back("took over" + at);
        stage[c] = 3;
      }
    }
  }
  return chase;
}

// Near the focus the crowd avoids with its full sampling, exactly as without a focus.
TEST(PoliceChaseAvoidance, AChaseWithinTheFullRadiusIsTheSameAsWithoutAFocus) {
  const Chase without = runChase(-1);
  const Chase within = runChase(100);
  ASSERT_EQ(without.events.size(), 12u) << "each car reached, released and its man took over";
  EXPECT_EQ(within.events, without.events);
  EXPECT_TRUE(within.places == without.places) << "every place in every frame";
}

}  // namespace
}  // namespace mc::test
