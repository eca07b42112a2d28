#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/touch_input.h"
#include "platform/render/render_system.h"
#include "platform/settings/game_settings.h"
#include "platform/settings/settings_panel.h"
#include "platform/ui/label.h"

namespace mc {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("mc_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::unique_ptr<World> makeWorld() {
    WorldSettings s;
    s.dataDir = dir.string();
    return std::make_unique<World>(s);
  }
  void writeFile(const std::string& text) { std::ofstream(dir / "settings.json") << text; }

  std::filesystem::path dir;
};

TEST_F(SettingsStoreTest, ChangesAreAppliedSavedAndReadBack) {
  {
    auto world = makeWorld();
    SettingsStore& store = SettingsStore::of(*world);
    GameSettings s = store.get();
    s.masterVolume = 0.3f;
    s.shadows = false;
    s.keys["Jump"] = Key::J;
    store.set(s);
    EXPECT_FLOAT_EQ(AudioSystem::of(*world).masterVolume, 0.3f);
    EXPECT_FALSE(RenderSystem::of(*world).settings.shadows);
    EXPECT_EQ(TouchInput::of(*world).bindings().buttons.at("Jump").keys, std::vector<Key>{Key::J});
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.part"));
  }
  auto world = makeWorld();
  const GameSettings& read = SettingsStore::of(*world).get();
  EXPECT_FLOAT_EQ(read.masterVolume, 0.3f);
  EXPECT_FALSE(read.shadows);
  EXPECT_EQ(read.keys.at("Jump"), Key::J);
  // Settings keep out of the game's progress store.
  std::ifstream prefs(dir / "prefs.json");
  const std::string stored((std::istreambuf_iterator<char>(prefs)), {});
  EXPECT_EQ(stored.find("masterVolume"), std::string::npos);
}

TEST_F(SettingsStoreTest, ACorruptFileIsLoggedAndReplacedByDefaults) {
  const char* bad[] = {"{not json", "[1, 2]", R"({"masterVolume": "loud"})",
                       R"({"keys": {"Jump": "NoSuchKey"}})"};
  for (const char* text : bad) {
    writeFile(text);
    auto world = makeWorld();
    EXPECT_EQ(SettingsStore::of(*world).get(), GameSettings{}) << text;
    ASSERT_FALSE(world->log().lines().empty()) << text;
    EXPECT_NE(world->log().lines().back().text.find("using the default settings"),
              std::string::npos)
        << text;
  }
  // Out-of-range volumes are clamped, not refused.
  writeFile(R"({"musicVolume": 7, "effectsVolume": -1})");
  auto world = makeWorld();
  EXPECT_FLOAT_EQ(SettingsStore::of(*world).get().musicVolume, 1);
  EXPECT_FLOAT_EQ(SettingsStore::of(*world).get().effectsVolume, 0);
}

TEST_F(SettingsStoreTest, ThePanelStepsVolumesWithinRangeAndFlipsOptions) {
  auto world = makeWorld();
  auto& panel = world->createObject("Settings").addComponent<SettingsPanel>();
  world->frame(1.0f / 60);
  panel.Open();
  EXPECT_TRUE(panel.isOpen());
  for (int i = 0; i < 15; ++i) panel.Adjust("master-");
  EXPECT_FLOAT_EQ(SettingsStore::of(*world).get().masterVolume, 0);
  panel.Adjust("master+");
  EXPECT_FLOAT_EQ(SettingsStore::of(*world).get().masterVolume, 0.1f);
  panel.Adjust("nonsense+");
  panel.Flip("vsync");
  EXPECT_FALSE(SettingsStore::of(*world).get().vsync);
  panel.Close();
  EXPECT_FALSE(panel.isOpen());
}

TEST_F(SettingsStoreTest, ThePanelOffersTheButtonsTheBindingsFileNames) {
  std::filesystem::create_directories(dir / "input");
  std::ofstream(dir / "input" / "touch_bindings.json")
      << R"({"buttons": {"Zap": "Z", "Hop": ["Mouse0", "H"], "Unlisted": "U"},
             "rebindable": ["Zap", "Hop"]})";
  WorldSettings settings;
  settings.dataDir = dir.string();
  settings.assetsDir = dir.string();
  World world(settings);
  auto& panel = world.createObject("Settings").addComponent<SettingsPanel>();
  world.frame(1.0f / 60);
  panel.Open();
  EXPECT_EQ(panel.rebindable(), (std::vector<std::string>{"Zap", "Hop"}));
  auto keyText = [&](const char* button) -> std::string {
    Object* row =
        world.find(std::string("Settings/SettingsOverlay/SettingsCard/SettingsKey_") + button);
    const Label* label = row ? row->getComponent<Label>() : nullptr;
    return label ? label->text : "(none)";
  };
  EXPECT_EQ(keyText("Zap"), "Zap: Z");
  EXPECT_EQ(keyText("Hop"), "Hop: H");
  EXPECT_EQ(keyText("Unlisted"), "(none)");
  EXPECT_EQ(keyText("Jump"), "(none)") << "no button name is built into the panel";
}

}  // namespace
}  // namespace mc
