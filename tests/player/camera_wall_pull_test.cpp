#include "player/camera_wall_pull.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "platform/math/math_expect.h"
#include "player/camera_rotate.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

// An orbit camera 5 units behind a target at the origin, looking along +z, with a wall of the
// given layer across its line 3 units behind the target (its near face at z = -2.5); the pull
// looks at layer 10 only.
class CameraWallPullTest : public WorldTest {
 protected:
  CameraRotate& load(bool wall, int wallLayer) {
    nlohmann::json objects = {
        {{"id", "target"}, {"name", "Target"}},
        {{"name", "Camera"},
         {"position", {0, 0, -10}},
         {"components",
          {{{"type", "CameraRotate"}, {"fields", {{"targetObject", "target"}, {"rotateOnOff", 0}}}},
           {{"type", "CameraWallPull"}, {"fields", {{"radius", 0.5}, {"mask", 1 << 10}}}}}}}};
    if (wall)
      objects.push_back(
          {{"name", "Wall"},
           {"layer", wallLayer},
           {"position", {0, 0, -3}},
           {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {10, 10, 1}}}}}}}});
    ObjectReader reader(*world, "Orbit.json");
    for (size_t i = 0; i < objects.size(); ++i)
      reader.readObject(objects[i], "objects[" + std::to_string(i) + "]");
    reader.resolveFields();
    EXPECT_FALSE(reader.failed());
    world->commit(reader.takeObjects());
    return *world->findObjectOfType<CameraRotate>();
  }
};

TEST_F(CameraWallPullTest, TheCameraStandsInFrontOfAWallOfItsMaskAndTheOrbitIsLeftAlone) {
  struct Case {
    const char* what;
    bool wall;
    int layer;
    float cameraZ;
  };
  const Case cases[] = {
      {"no wall: where the orbit puts it", false, 10, -5},
      {"a building wall: the sphere touches its face", true, 10, -2},
      {"a wall on a layer outside the mask is seen through", true, 12, -5},
  };
  for (const Case& c : cases) {
    WorldSettings settings;
    settings.assetsDir = MECHCITY_TEST_DATA "/assets";
    world.reset();  // one world at a time
    world = std::make_unique<World>(settings);
    CameraRotate& orbit = load(c.wall, c.layer);
    frames(3);
    EXPECT_NEAR(orbit.transform().position().z, c.cameraZ, 1e-3f) << c.what;
    expectNear(orbit.position, {0, 0, -5}, 1e-3f);
    EXPECT_NEAR(orbit.currentDistance, 5, 1e-4f) << c.what;
  }
}

}  // namespace
}  // namespace mc::test
