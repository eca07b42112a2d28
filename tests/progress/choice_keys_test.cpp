#include "progress/choice_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

using ChoiceKeysTest = WorldTest;

// A stored value names one of the choices, or the first is used (and said, when one was there).
TEST_F(ChoiceKeysTest, AValueOutsideTheListReadsAsTheFirstChoice) {
  struct Case {
    int stored;
    int count;
    int read;
    bool warned;
  } cases[] = {{0, 2, 0, false}, {1, 2, 1, false}, {3, 4, 3, false}, {2, 2, 0, true},
               {-1, 2, 0, true}, {7, 4, 0, true},  {1, 0, 0, true}};
  for (const Case& c : cases) {
    world->log().clear();
    ChoiceKeys::write(*world, ChoiceKeys::Colors, c.stored);
    EXPECT_EQ(ChoiceKeys::read(*world, ChoiceKeys::Colors, c.count), c.read)
        << c.stored << " of " << c.count;
    EXPECT_EQ(world->log().contains("SelectedColors: " + std::to_string(c.stored) +
                                    " is not one of the " + std::to_string(c.count) +
                                    " choices; the first is used"),
              c.warned)
        << c.stored << " of " << c.count;
  }
  world->prefs().setInt(ChoiceKeys::Player, 0);
  EXPECT_EQ(ChoiceKeys::read(*world, "NeverStored", 3), 0);
}

// A malformed entry of the store's file falls back alone: the other choices keep their values.
TEST_F(ChoiceKeysTest, AMalformedStoredChoiceFallsBackAlone) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mc_choice_keys_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "prefs.json")
      << R"({"SelectedPlayer": "dragon", "SelectedColors": 2, "SelectedEnvironment": 1.5})";
  world.reset();  // one world at a time
  WorldSettings settings;
  settings.assetsDir = MECHCITY_TEST_DATA "/assets";
  settings.dataDir = dir.string();
  world = std::make_unique<World>(settings);
  EXPECT_EQ(ChoiceKeys::read(*world, ChoiceKeys::Player, 2), 0);
  EXPECT_EQ(ChoiceKeys::read(*world, ChoiceKeys::Colors, 4), 2);
  EXPECT_EQ(ChoiceKeys::read(*world, ChoiceKeys::Environment, 2), 0);
  world.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mc::test
