/*
 * Loads a sun object whose CityLighting component picks one of several variants by a stored
 * preference, and checks the light, fog, sky and rotation that result. The preference has to be
 * stored before the load, because the checks follow it with no frame in between. Bad variant lists
 * must be refused with an error.
 */
#include "flow/city_lighting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/preference_store.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "progress/choice_keys.h"
#include "support/scene_text.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

using CityLightingTest = WorldTest;

// Pitch, intensity and fog end differ between variants; the fog start stays at 50, so a fogEnd of
// 40 leaves the fog no room.
nlohmann::json variant(const std::string& name, float pitch, float intensity, float fogEnd) {
  return {{"name", name},
          {"sunRotation", {pitch, -30, 0}},
          {"sunColor", {1, 0.6, 0.3}},
          {"intensity", intensity},
          {"skyColor", {0.4, 0.3, 0.5}},
          {"ambientColor", {0.3, 0.3, 0.4}},
          {"fogColor", {0.5, 0.4, 0.4}},
          {"fogStart", 50},
          {"fogEnd", fogEnd}};
}

std::vector<std::string> loadSun(World& world, const nlohmann::json& variants) {
  // One object carries the light, the environment and the component that sets them, so both
  // references name the object's own id.
  const nlohmann::json sun = {
      {"id", "sun"},
      {"name", "Sun"},
      {"rotation", {50, -30, 0}},
      {"components",
       {{{"type", "Light"}, {"fields", {{"type", "directional"}}}},
        {{"type", "Environment"}},
        {{"type", "CityLighting"},
         {"fields", {{"sun", "sun"}, {"environment", "sun"}, {"variants", variants}}}}}}};
  return loadObjectsText(world, "Gameplay.json", nlohmann::json::array({sun}).dump());
}

// The stored variant lights the city; a choice that names none, like one never made, keeps the
// first.
TEST_F(CityLightingTest, LightsTheCityAsChosen) {
  const nlohmann::json variants =
      nlohmann::json::array({variant("Day", 50, 1, 300), variant("Dusk", 14, 0.8f, 240)});
  struct Case {
    int stored;
    // With two variants, 1 picks Dusk, and 2 and -4 lie outside the list and give Day. The sun's
    // own pitch is 50, as in Day, so it is Dusk's 14 that shows the rotation is applied.
    float intensity, fogEnd, pitch;
  } cases[] = {{1, 0.8f, 240, 14}, {0, 1, 300, 50}, {2, 1, 300, 50}, {-4, 1, 300, 50}};
  for (const Case& c : cases) {
    // Removes the last case's sun, so that the lookup by name finds the new one.
    world->clearScene();
    world->prefs().setInt(ChoiceKeys::Environment, c.stored);
    ASSERT_EQ(loadSun(*world, variants), std::vector<std::string>{});
    const Object* sun = world->find("Sun");
    EXPECT_FLOAT_EQ(sun->getComponent<Light>()->intensity, c.intensity) << c.stored;
    EXPECT_EQ(sun->getComponent<Light>()->color, Color(1, 0.6f, 0.3f)) << c.stored;
    EXPECT_FLOAT_EQ(sun->getComponent<Environment>()->fogEnd, c.fogEnd) << c.stored;
    EXPECT_EQ(sun->getComponent<Environment>()->skyColor, Color(0.4f, 0.3f, 0.5f)) << c.stored;
    EXPECT_NEAR(sun->transform().rotation().eulerAngles().x, c.pitch, 1e-3) << c.stored;
  }
}

TEST_F(CityLightingTest, VariantsWithoutRoomForTheFogAreRefused) {
  // An empty list is an error too, since there would be no first variant to fall back on.
  EXPECT_EQ(loadSun(*world, nlohmann::json::array()).size(), 1u);
  const auto errors = loadSun(*world, nlohmann::json::array({variant("Day", 50, 1, 40)}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("variants[0].fogEnd"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace mc::test
