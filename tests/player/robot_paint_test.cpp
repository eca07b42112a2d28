/*
 * Checks that a robot read from JSON has its parts painted from the stored colour choice, and that
 * a robot without schemes is reported as a load error. The first test loads a four-part robot into
 * a cleared world for each stored value and reads the material colours back; the second drives the
 * object reader directly and looks at its error list. The choice must be in the preferences before
 * the load, because no frame runs between the load and the checks.
 */
#include "player/robot_paint.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "platform/core/preference_store.h"
#include "platform/render/mesh_renderer.h"
#include "progress/choice_keys.h"
#include "support/scene_text.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

using RobotPaintTest = WorldTest;

// The id doubles as the name: the paint lists refer to a part by id, while colorOf finds it by
// name. Neither scheme contains the 0.5 grey, so a part left unpainted fails the comparison.
nlohmann::json part(const std::string& id) {
  return {{"id", id},
          {"name", id},
          {"components",
           {{{"type", "MeshRenderer"}, {"fields", {{"material", {{"color", {0.5, 0.5, 0.5}}}}}}}}}};
}

// A robot of four parts, one per colour of the two schemes "Steel" and "Red".
std::vector<std::string> loadRobot(World& world) {
  const nlohmann::json scheme = {{"name", "Steel"},
                                 {"armour", {0.6, 0.6, 0.7}},
                                 {"frame", {0.2, 0.2, 0.3}},
                                 {"glow", {1, 0.8, 0.2}},
                                 {"visor", {0.8, 0.1, 0.1}}};
  // Red replaces just armour and visor, so leg and chest expect the same colours in every case.
  nlohmann::json red = scheme;
  red["name"] = "Red";
  red["armour"] = {0.7, 0.1, 0.1};
  red["visor"] = {0.3, 0.8, 1};
  const nlohmann::json robot = {
      {"id", "robot"},
      {"children", {part("torso"), part("leg"), part("chest"), part("visor")}},
      {"components",
       {{{"type", "RobotPaint"},
         {"fields",
          {{"armour", {"torso"}},
           {"frame", {"leg"}},
           {"glow", {"chest"}},
           {"visor", {"visor"}},
           {"schemes", {scheme, red}}}}}}}};
  return loadObjectsText(world, "Robot.json", nlohmann::json::array({robot}).dump());
}

Color colorOf(World& world, const std::string& name) {
  return world.find(name)->getComponent<MeshRenderer>()->material.color;
}

// The stored scheme paints each part in its own colour; a choice that names no scheme, like one
// never made, keeps the first.
TEST_F(RobotPaintTest, PaintsThePartsInTheChosenScheme) {
  // With two schemes, a stored 5 lies past the end and expects the same colours as 0.
  struct Case {
    int stored;
    Color torso, leg, visor;
  } cases[] = {{1, {0.7f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.3f}, {0.3f, 0.8f, 1}},
               {0, {0.6f, 0.6f, 0.7f}, {0.2f, 0.2f, 0.3f}, {0.8f, 0.1f, 0.1f}},
               {5, {0.6f, 0.6f, 0.7f}, {0.2f, 0.2f, 0.3f}, {0.8f, 0.1f, 0.1f}}};
  for (const Case& c : cases) {
    // The cases reuse the same part names, so the previous robot has to go before the next is
    // looked up.
    world->clearScene();
    world->prefs().setInt(ChoiceKeys::Colors, c.stored);
    ASSERT_EQ(loadRobot(*world), std::vector<std::string>{});
    EXPECT_EQ(colorOf(*world, "torso"), c.torso) << c.stored;
    EXPECT_EQ(colorOf(*world, "leg"), c.leg) << c.stored;
    EXPECT_EQ(colorOf(*world, "visor"), c.visor) << c.stored;
    EXPECT_EQ(colorOf(*world, "chest"), Color(1, 0.8f, 0.2f)) << c.stored;
  }
}

// The component is given no fields at all. Exactly one error is expected, so the empty part lists
// must not add complaints of their own.
TEST_F(RobotPaintTest, ARobotWithoutSchemesIsRefused) {
  ObjectReader reader(*world, "Robot.json");
  reader.readObject({{"id", "robot"}, {"components", {{{"type", "RobotPaint"}}}}}, "objects[0]");
  reader.resolveFields();
  ASSERT_EQ(reader.errors().size(), 1u);
  EXPECT_NE(reader.errors()[0].find("expected at least one paint scheme"), std::string::npos);
}

}  // namespace
}  // namespace mc::test
