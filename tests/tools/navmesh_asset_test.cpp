#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_asset.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_surface.h"

namespace mc::test {
namespace {

// Every surface of the shipped scenes that names a mesh asset loads it, and the committed mesh is
// what a fresh build of the scene's geometry makes: run build/release/tools/make_navmesh after
// changing a scene's static geometry (make_city included).
TEST(NavMeshAssets, TheCommittedMeshesAreFreshBuildsOfTheirScenes) {
  WorldSettings settings;
  settings.assetsDir = MECHCITY_ASSETS_DIR;
  World world(settings);
  ASSERT_TRUE(world.scenes().readBuildList());
  int checked = 0;
  for (int scene = 0; scene < world.scenes().sceneCount(); ++scene) {
    const size_t logged = world.log().lines().size();
    ASSERT_TRUE(world.scenes().loadNow(scene));
    for (size_t i = logged; i < world.log().lines().size(); ++i)
      EXPECT_EQ(world.log().lines()[i].text.find("Navigation mesh"), std::string::npos)
          << world.log().lines()[i].text;
    for (NavSurface* surface : world.findObjectsOfType<NavSurface>(true)) {
      if (surface->meshAsset.empty()) continue;
      SCOPED_TRACE(surface->meshAsset);
      NavBuildSettings build;
      std::vector<NavBox> boxes;
      surface->inputs(build, boxes);
      std::string path, why;
      ASSERT_TRUE(NavMeshAsset::pathOf(settings.assetsDir, surface->meshAsset, path, why));
      NavMeshAsset committed;
      ASSERT_TRUE(committed.read(path, why)) << why;
      std::vector<uint8_t> fresh;
      ASSERT_TRUE(NavMeshBuilder::buildData(build, boxes, fresh, why)) << why;
      EXPECT_EQ(committed.key, NavMeshAsset::keyOf(build, boxes));
      EXPECT_TRUE(committed.tile == fresh) << "run build/release/tools/make_navmesh";
      ++checked;
    }
  }
  EXPECT_GE(checked, 1) << "the gameplay city's surface";
}

}  // namespace
}  // namespace mc::test
