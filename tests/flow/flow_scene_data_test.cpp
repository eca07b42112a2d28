/*
 * Checks that the game flow's components report missing scene references while their data is read,
 * and that the real Gameplay scene loads with both of them in place. The error tests read one
 * object and never commit it, so they need no assets.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "flow/game_dialogs.h"
#include "flow/game_manager.h"
#include "platform/core/object_reader.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace mc {
namespace {

std::vector<std::string> loadErrors(World& world, const nlohmann::json& object) {
  ObjectReader reader(world, "Gameplay.json");
  reader.readObject(object, "objects[0]");
  reader.resolveFields();
  return reader.errors();
}

TEST(FlowSceneData, MissingSceneObjectsOfTheFlowAreReportedAtLoad) {
  World world;
  const std::string at = "Gameplay.json: objects[0].components[0].fields.";
  // The whole list is compared, so the order of the messages matters as well as their text.
  EXPECT_EQ(loadErrors(world, {{"components",
                                {{{"type", "GameManager"}, {"fields", {{"TimeDelay", -1}}}}}}}),
            (std::vector<std::string>{at + "PlayButton: expected the Play button object",
                                      at + "Quality_loading: expected the loading overlay object",
                                      at + "Controls: expected the player control group object",
                                      at + "TimeDelay: expected 0 or more seconds"}));
  std::vector<std::string> errors =
      loadErrors(world, {{"components", {{{"type", "GameDialogs"}}}}});
  ASSERT_EQ(errors.size(), 9u);
  EXPECT_EQ(errors[0], at + "successPanel: expected a scene object");
  // The last error concerns the object and not one field, so its path stops at "fields" with no
  // field name.
  EXPECT_EQ(errors[8],
            "Gameplay.json: objects[0].components[0].fields: expected an AudioSource on the "
            "dialogs' object for the result sounds");
}

TEST(FlowSceneData, TheGameplaySceneLoadsAtBuildIndexTwo) {
  World world(WorldSettings{MECHCITY_ASSETS_DIR, "", 0, false});
  // The build list must be read first, since the index lookups and loadNow depend on it.
  ASSERT_TRUE(world.scenes().readBuildList());
  EXPECT_EQ(world.scenes().buildIndexOf("MainMenu"), 1);
  EXPECT_EQ(world.scenes().buildIndexOf("PrewScene"), 3);
  ASSERT_TRUE(world.scenes().loadNow(2));
  EXPECT_EQ(world.scenes().activeScene().name, "Gameplay");
  // Loading alone has to set both instances, as no frame is run before they are checked.
  EXPECT_TRUE(GameManager::instance);
  EXPECT_TRUE(GameDialogs::instance);
}

}  // namespace
}  // namespace mc
