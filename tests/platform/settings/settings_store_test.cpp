/*
 * Exercises SettingsStore by way of the file it keeps, settings.json in the data directory. A test
 * writes that file or changes settings through set(), builds a world on the directory, and
 * compares get(), the log and the files left on disk. Building another world on the same directory
 * stands for a restart of the game. The later tests add a SettingsPanel, which changes the same
 * store through its buttons and key bindings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "platform/audio/audio_system.h"
#include "platform/core/json_file.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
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
    // The directory must exist before writeFile() runs, because an output stream creates files but
    // no directories.
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Each call makes a new world on the same directory, so whatever it knows of earlier settings
  // has come from disk.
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
    // get() is copied, edited and handed back whole: set() replaces all the settings, so starting
    // from a default object would reset the others. The audio, render and input systems must show
    // the new values as soon as it returns, with no frame run.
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
  // The first world is gone by now, so these values can only have been read from the file.
  auto world = makeWorld();
  const GameSettings& read = SettingsStore::of(*world).get();
  EXPECT_FLOAT_EQ(read.masterVolume, 0.3f);
  EXPECT_FALSE(read.shadows);
  EXPECT_EQ(read.keys.at("Jump"), Key::J);
  // Settings keep out of the game's progress store.
  std::ifstream prefs(dir / "prefs.json");
  // If prefs.json was never written, the stream yields an empty text and the check below still
  // holds.
  const std::string stored((std::istreambuf_iterator<char>(prefs)), {});
  EXPECT_EQ(stored.find("masterVolume"), std::string::npos);
}

bool logged(World& world, const std::string& part) {
  for (const LogLine& line : world.log().lines())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SettingsStoreTest, AFileThatIsNoObjectIsLoggedMovedAsideAndReplacedByDefaults) {
  // One text is broken JSON, the others are valid JSON but no object, and all are treated alike.
  // The directory is shared by the passes, so each must replace the .corrupt copy left by the one
  // before.
  for (const char* text : {"{not json", "[1, 2]", "\"text\""}) {
    writeFile(text);
    auto world = makeWorld();
    EXPECT_EQ(SettingsStore::of(*world).get(), GameSettings{}) << text;
    EXPECT_TRUE(logged(*world, "using the default settings")) << text;
    EXPECT_EQ(contents(dir / "settings.json.corrupt"), text);
  }
  // Out-of-range volumes are clamped, not refused.
  writeFile(R"({"musicVolume": 7, "effectsVolume": -1})");
  auto world = makeWorld();
  EXPECT_FLOAT_EQ(SettingsStore::of(*world).get().musicVolume, 1);
  EXPECT_FLOAT_EQ(SettingsStore::of(*world).get().effectsVolume, 0);
  // Clamping is silent: 7 became 1 and -1 became 0 without a log line.
  EXPECT_TRUE(world->log().lines().empty());
}

TEST_F(SettingsStoreTest, OneBadFieldCostsOnlyItselfAndTheFileAsReadIsKept) {
  // A wrong kind, a key name that is none, the back key, a number no double holds, text that is
  // not UTF-8: each alone once cost every setting, and the next change wrote over the file.
  const std::string original =
      "{\"masterVolume\": 0.5, \"musicVolume\": \"loud\", \"vsync\": 1e400, \"shadows\": false,"
      " \"fullscreen\": \"\xC0\", \"keys\": {\"Jump\": \"J\", \"Fire\": \"NoSuchKey\","
      " \"Crouch\": \"Escape\", \"Sprint\": 4, \"Up\": \"U\"}}";
  writeFile(original);
  {
    auto world = makeWorld();
    GameSettings s = SettingsStore::of(*world).get();
    EXPECT_FLOAT_EQ(s.masterVolume, 0.5f);
    // A bad field falls back to its own default, which for vsync is true and for fullscreen false.
    EXPECT_FLOAT_EQ(s.musicVolume, GameSettings{}.musicVolume);
    EXPECT_TRUE(s.vsync);
    EXPECT_FALSE(s.shadows);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.keys, (std::map<std::string, Key, std::less<>>{{"Jump", Key::J}, {"Up", Key::U}}));
    // The colons on both sides make the match cover the full field path, and each bad field must
    // be logged exactly once.
    for (const char* field :
         {"musicVolume", "vsync", "fullscreen", "keys.Fire", "keys.Crouch", "keys.Sprint"})
      EXPECT_EQ(std::count_if(world->log().lines().begin(), world->log().lines().end(),
                              [&](const LogLine& l) {
                                return l.text.find(std::string(": ") + field + ": ") !=
                                       std::string::npos;
                              }),
                1)
          << field;
    // The invalid byte from the file must not reach the log as it is.
    for (const LogLine& line : world->log().lines()) EXPECT_TRUE(isValidUtf8(line.text));
    // The copy is checked before set() writes settings.json again, for after that it is the one
    // place where the player's original text remains.
    EXPECT_EQ(contents(dir / "settings.json.corrupt"), original);
    s.effectsVolume = 0.2f;
    SettingsStore::of(*world).set(s);
  }
  auto world = makeWorld();
  const GameSettings& read = SettingsStore::of(*world).get();
  EXPECT_FLOAT_EQ(read.masterVolume, 0.5f);
  EXPECT_FLOAT_EQ(read.effectsVolume, 0.2f);
  EXPECT_EQ(read.keys.at("Jump"), Key::J);
  // The rewritten file holds valid fields only, so this start logs nothing and has no reason to
  // touch the .corrupt copy.
  EXPECT_TRUE(world->log().lines().empty());
  EXPECT_EQ(contents(dir / "settings.json.corrupt"), original);
}

TEST_F(SettingsStoreTest, AFolderOrAPipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
  std::filesystem::create_directories(dir / "settings.json" / "inside");
  {
    auto world = makeWorld();
    EXPECT_EQ(SettingsStore::of(*world).get(), GameSettings{});
    EXPECT_TRUE(logged(*world, "expected a regular file"));
  }
  std::filesystem::remove_all(dir / "settings.json");
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
  // The store has to find out what kind of file it is without such an open, or this test would
  // hang.
  ASSERT_EQ(::mkfifo((dir / "settings.json").c_str(), 0644), 0);
  auto world = makeWorld();
  EXPECT_EQ(SettingsStore::of(*world).get(), GameSettings{});
  EXPECT_TRUE(logged(*world, "expected a regular file"));
}

TEST_F(SettingsStoreTest, TheFileAndThePanelBindTheSameKeys) {
  // Goes through every Key value, None included, and asks the same question of the file and of the
  // panel. Both answers must equal canBind(), so a key bound in the panel can be read back at the
  // next start.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    const auto key = static_cast<Key>(k);
    // For Key::J the text comes out as {"keys": {"Jump": "J"}}. Writing it anew also wipes the
    // binding that the previous pass saved.
    writeFile(std::string(R"({"keys": {"Jump": ")") + std::string(keyName(key)) + "\"}}");
    auto world = makeWorld();
    auto& panel = world->createObject("Settings").addComponent<SettingsPanel>();
    world->frame(1.0f / 60);
    const bool fromFile = SettingsStore::of(*world).get().keys.count("Jump") > 0;
    EXPECT_EQ(fromFile, GameSettings::canBind(key)) << keyName(key);
    panel.Open();
    // A different name from the one in the file keeps the two results apart.
    panel.Rebind("kick");
    Input::of(*world).tapKey(key);
    world->frame(1.0f / 60);
    EXPECT_EQ(SettingsStore::of(*world).get().keys.count("kick") > 0, GameSettings::canBind(key))
        << keyName(key);
  }
  EXPECT_FALSE(GameSettings::canBind(Key::Escape));
  EXPECT_FALSE(GameSettings::canBind(Key::None));
  EXPECT_TRUE(GameSettings::canBind(Key::Space));
}

TEST_F(SettingsStoreTest, ThePanelStepsVolumesWithinRangeAndFlipsOptions) {
  auto world = makeWorld();
  auto& panel = world->createObject("Settings").addComponent<SettingsPanel>();
  world->frame(1.0f / 60);
  panel.Open();
  EXPECT_TRUE(panel.isOpen());
  // A step is 0.1 and the range is 0 to 1, so ten steps are enough from anywhere and fifteen push
  // against the lower end. One step up then gives 0.1, which shows that the surplus steps were not
  // stored up.
  for (int i = 0; i < 15; ++i) panel.Adjust("master-");
  EXPECT_FLOAT_EQ(SettingsStore::of(*world).get().masterVolume, 0);
  panel.Adjust("master+");
  EXPECT_FLOAT_EQ(SettingsStore::of(*world).get().masterVolume, 0.1f);
  // An unknown name must simply pass; the test goes on with the same panel.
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
  // makeWorld() sets the data directory alone. This test also needs the assets directory, where
  // the bindings file is looked for, to point at its own folder.
  WorldSettings settings;
  settings.dataDir = dir.string();
  settings.assetsDir = dir.string();
  World world(settings);
  auto& panel = world.createObject("Settings").addComponent<SettingsPanel>();
  world.frame(1.0f / 60);
  panel.Open();
  // The order is that of the file's rebindable list, and a button that has a binding but is not in
  // the list gets no row.
  EXPECT_EQ(panel.rebindable(), (std::vector<std::string>{"Zap", "Hop"}));
  // A missing row or label gives "(none)", so an absent button shows up as a failed comparison and
  // not as a null access.
  auto keyText = [&](const char* button) -> std::string {
    Object* row =
        world.find(std::string("Settings/SettingsOverlay/SettingsCard/SettingsKey_") + button);
    const Label* label = row ? row->getComponent<Label>() : nullptr;
    return label ? label->text : "(none)";
  };
  EXPECT_EQ(keyText("Zap"), "Zap: Z");
  // Hop is bound to Mouse0 and H, and its row names only the keyboard key.
  EXPECT_EQ(keyText("Hop"), "Hop: H");
  EXPECT_EQ(keyText("Unlisted"), "(none)");
  EXPECT_EQ(keyText("Jump"), "(none)") << "no button name is built into the panel";
}

}  // namespace
}  // namespace mc
