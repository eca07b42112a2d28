/*
 * Checks that a surface loads its mesh from an asset file when the key fits, and otherwise builds
 * it from the scene's ground and logs why. Each case prepares an assets folder, then one shared
 * test builds the surface and samples two points to learn which mesh is in use. The loaded mesh
 * can be told from a built one because it was made of ground moved 40 m along x.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/navigation/nav_mesh_asset.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_scene.h"

namespace mc::test {
namespace {

namespace fs = std::filesystem;

// A surface over 20 x 20 m of ground whose mesh asset is prepared by `prepare` in a fresh assets
// folder before the surface wakes.
struct AssetCase {
  // Names both the test and its temporary folder, so it must be unique and hold only characters
  // that GoogleTest allows in a test name.
  const char* name;
  std::function<void(const std::string& assets, const NavBuildSettings&,
                     const std::vector<NavBox>&)>
      prepare;
  // Relative to the assets folder and without the extension: navmesh/city stands for
  // navmesh/city.navmesh.
  const char* meshAsset;
  const char* warning;  // null: the asset is loaded without a word
};

// The mesh of other ground, 40 m along x, under the key of the scene's own: a surface that shows
// it loaded the asset rather than built.
NavMeshAsset markedAsset(const NavBuildSettings& s, std::vector<NavBox> boxes);

class NavMeshAssetUse : public ::testing::TestWithParam<AssetCase> {};

// An asset whose key and mesh come from the same settings and boxes.
NavMeshAsset fresh(const NavBuildSettings& s, const std::vector<NavBox>& boxes) {
  NavMeshAsset a;
  a.key = NavMeshAsset::keyOf(s, boxes);
  std::string why;
  EXPECT_TRUE(NavMeshBuilder::buildData(s, boxes, a.tile, why)) << why;
  return a;
}

void save(const NavMeshAsset& a, const std::string& assets) {
  std::string why;
  fs::create_directories(assets + "/navmesh");
  EXPECT_TRUE(a.write(assets + "/navmesh/city.navmesh", why)) << why;
}

TEST_P(NavMeshAssetUse, LoadsAMatchingMeshAndBuildsOtherwise) {
  const AssetCase& c = GetParam();
  const std::string assets = (fs::path(::testing::TempDir()) / ("navmesh_" + std::string(c.name)));
  // Clears what an earlier run left, so the folder holds only what this case prepares.
  fs::remove_all(assets);
  fs::create_directories(assets);
  WorldSettings settings;
  settings.assetsDir = assets;
  NavScene scene(settings);
  scene.ground({0, 0, 0}, 10, 10);
  // The key is made from these settings, so they must equal the surface's own or the Matching case
  // would be turned down.
  NavBuildSettings build;  // the surface's defaults
  // Needs the ground laid above, as the key and the mesh are made from scene.boxes.
  c.prepare(assets, build, scene.boxes);
  NavSurface& surface = scene.surface();
  surface.meshAsset = c.meshAsset;
  ASSERT_TRUE(surface.build());
  // The asset's mesh, or one built of this ground.
  const Vector3 ownGround(3, 0.5f, 3), assetGround(43, 0.5f, 3);
  Vector3 hit;
  // The ground spans x from -10 to 10 and the moved one from 30 to 50. The point at x = 3 is
  // therefore found only on a built mesh and the one at 43 only on the loaded asset.
  EXPECT_EQ(scene.nav().samplePosition(ownGround, 1, hit), c.warning != nullptr);
  EXPECT_EQ(scene.nav().samplePosition(assetGround, 1, hit), c.warning == nullptr);
  std::string said;
  // All lines are joined, so a warning may stand in any of them, and a case without one needs an
  // empty log.
  for (const LogLine& line : scene.world.log().lines()) said += line.text;
  if (c.warning)
    EXPECT_NE(said.find(c.warning), std::string::npos) << said;
  else
    EXPECT_EQ(said, "");
}

NavMeshAsset markedAsset(const NavBuildSettings& s, std::vector<NavBox> boxes) {
  // Taken before the boxes move, then put over the key that fresh() makes for the moved ones. The
  // boxes are a copy, so the scene keeps its own.
  const uint64_t key = NavMeshAsset::keyOf(s, boxes);
  for (NavBox& b : boxes) b.center.x += 40;
  NavMeshAsset a = fresh(s, boxes);
  a.key = key;
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NavMeshAssetUse,
    ::testing::Values(
        AssetCase{"Matching",
                  [](const std::string& a, const NavBuildSettings& s,
                     const std::vector<NavBox>& b) { save(markedAsset(s, b), a); },
                  "navmesh/city", nullptr},
        AssetCase{"Missing",
                  [](const std::string&, const NavBuildSettings&, const std::vector<NavBox>&) {},
                  "navmesh/city", "not loaded (no such file); building it"},
        AssetCase{"OtherGeometry",
                  [](const std::string& a, const NavBuildSettings& s, std::vector<NavBox> b) {
                    NavMeshAsset other = markedAsset(s, b);
                    // Only the key comes from the shifted box. The mesh stays the marked one, so
                    // it would show at x = 43 if it were loaded in spite of the key.
                    b.front().center.x += 1;
                    other.key = NavMeshAsset::keyOf(s, b);
                    save(other, a);
                  },
                  "navmesh/city", "built from other geometry or settings; building it"},
        AssetCase{
            "Damaged",
            [](const std::string& a, const NavBuildSettings& s, const std::vector<NavBox>& b) {
              save(fresh(s, b), a);
              // Opened for reading as well as writing, because writing alone would empty the file.
              std::fstream f(a + "/navmesh/city.navmesh",
                             std::ios::in | std::ios::out | std::ios::binary);
              // Overwrites one byte near the end, so the length stays right and the content does
              // not.
              f.seekp(-10, std::ios::end);
              f.put('x');
            },
            "navmesh/city", "damaged (checksum)"},
        AssetCase{"OutsideTheAssets",
                  [](const std::string&, const NavBuildSettings&, const std::vector<NavBox>&) {},
                  "../city", "expected a relative name"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mc::test
