// Every shipped scene that shows the world through a camera has its own sun and looks: without
// them it would draw under the default sun and ambient, which no scene is tuned for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace mc {
namespace {

using nlohmann::json;

struct Found {
  bool camera = false, sun = false, environment = false;
};

void scan(const json& object, Found& found) {
  if (object.value("active", true) == false) return;
  for (const json& c : object.value("components", json::array())) {
    if (c.value("enabled", true) == false) continue;
    const std::string type = c.value("type", "");
    const json fields = c.value("fields", json::object());
    found.camera |= type == "Camera";
    found.sun |= type == "Light" && fields.value("type", "directional") == "directional" &&
                 fields.value("intensity", 1.0) > 0;
    found.environment |= type == "Environment";
  }
  for (const json& child : object.value("children", json::array())) scan(child, found);
}

TEST(SceneLights, EveryShippedSceneWithACameraHasASunAndAnEnvironment) {
  int scenes3d = 0;
  for (const auto& entry : std::filesystem::directory_iterator(MECHCITY_ASSETS_DIR "/scenes")) {
    std::ifstream in(entry.path());
    const json scene = json::parse(in);
    Found found;
    for (const json& o : scene["objects"]) scan(o, found);
    if (!found.camera) continue;
    ++scenes3d;
    EXPECT_TRUE(found.sun) << entry.path().filename() << ": no directional light";
    EXPECT_TRUE(found.environment) << entry.path().filename() << ": no Environment";
  }
  EXPECT_GE(scenes3d, 3) << "the gameplay, dragon and props scenes";
}

}  // namespace
}  // namespace mc
