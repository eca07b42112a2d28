// The keys the engine keeps: F1 and F11 work on any screen, and no binding takes them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/settings/game_settings.h"
#include "platform/settings/settings_keys.h"
#include "platform/settings/settings_panel.h"

namespace mc {
namespace {

// Each test gets its own world on a data directory that starts out absent, so no setting saved by
// another test is read.
class SettingsKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("mc_settings_keys_" + std::to_string(::getpid()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    WorldSettings s;
    s.dataDir = dir.string();
    world = std::make_unique<World>(s);
    // Called for its effect, so that the handler is in the world before the first key press; the
    // tests never use the reference.
    SettingsKeys::of(*world);
  }
  void TearDown() override {
    // The world goes before its directory, so nothing it does while shutting down can leave files
    // behind.
    world.reset();
    std::filesystem::remove_all(dir);
  }
  // A press held for one frame, then the frame that releases it.
  void press(Key key) {
    Input::of(*world).tapKey(key);
    world->frame(1.0 / 60);
    world->frame(1.0 / 60);
  }

  std::filesystem::path dir;
  std::unique_ptr<World> world;
};

TEST_F(SettingsKeysTest, F1OpensAndClosesTheOverlayEvenWithoutAPanelInTheScene) {
  EXPECT_EQ(world->findObjectOfType<SettingsPanel>(), nullptr);
  press(Key::F1);
  SettingsPanel* panel = world->findObjectOfType<SettingsPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isOpen());
  press(Key::F1);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(world->findObjectOfType<SettingsPanel>(), panel) << "one panel, opened again";
}

TEST_F(SettingsKeysTest, F11FlipsFullscreenWithOrWithoutAPanel) {
  // No panel exists at the first F11. The second comes with the overlay open, and the two presses
  // turn fullscreen on and then off again.
  press(Key::F11);
  EXPECT_TRUE(SettingsStore::of(*world).get().fullscreen);
  press(Key::F1);
  press(Key::F11);
  EXPECT_FALSE(SettingsStore::of(*world).get().fullscreen);
}

TEST_F(SettingsKeysTest, ABindingWaitsPastTheKeysTheEngineKeeps) {
  press(Key::F1);
  SettingsPanel* panel = world->findObjectOfType<SettingsPanel>();
  ASSERT_NE(panel, nullptr);
  panel->Rebind("Jump");
  // F11 arrives while the panel waits for a key. It must neither be bound nor end the wait, so the
  // next ordinary key, J, is still the one that Jump gets.
  press(Key::F11);
  EXPECT_EQ(panel->waitingForKey(), "Jump");
  EXPECT_EQ(SettingsStore::of(*world).get().keys.count("Jump"), 0u);
  press(Key::J);
  EXPECT_EQ(SettingsStore::of(*world).get().keys.at("Jump"), Key::J);
  // The panel's refusal has to agree with canBind(), the rule for which keys may be bound.
  for (Key key : {Key::F1, Key::F11}) EXPECT_FALSE(GameSettings::canBind(key)) << keyName(key);
}

}  // namespace
}  // namespace mc
