// Builds the navigation mesh of every NavSurface that names a mesh asset, in every scene of the
// build list, and writes it where the surface loads it from (ASSETS/NAME.navmesh). Run it after
// tools/make_city, or after any change to a scene's static geometry; tests/tools checks that the
// committed meshes agree with a fresh build.
//   make_navmesh [ASSETS_DIR]   (default: assets)
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_asset.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_surface.h"

int main(int argc, char** argv) {
  mc::WorldSettings settings;
  settings.assetsDir = argc > 1 ? argv[1] : "assets";
  int written = 0;
  mc::World world(settings);
  if (!world.scenes().readBuildList()) {
    std::cerr << "make_navmesh: " << settings.assetsDir << ": no build list\n";
    return 2;
  }
  for (int scene = 0; scene < world.scenes().sceneCount(); ++scene) {
    if (!world.scenes().loadNow(scene)) {
      std::cerr << "make_navmesh: scene " << world.scenes().buildList()[scene] << " not loaded\n";
      return 2;
    }
    for (mc::NavSurface* surface : world.findObjectsOfType<mc::NavSurface>(true)) {
      if (surface->meshAsset.empty()) continue;
      mc::NavBuildSettings build;
      std::vector<mc::NavBox> boxes;
      surface->inputs(build, boxes);
      mc::NavMeshAsset asset;
      asset.key = mc::NavMeshAsset::keyOf(build, boxes);
      std::string path, why;
      if (!mc::NavMeshAsset::pathOf(settings.assetsDir, surface->meshAsset, path, why) ||
          !mc::NavMeshBuilder::buildData(build, boxes, asset.tile, why) ||
          !asset.write(path, why)) {
        std::cerr << "make_navmesh: " << surface->meshAsset << ": " << why << "\n";
        return 1;
      }
      std::cout << path << ": " << asset.tile.size() << " bytes from " << boxes.size()
                << " boxes\n";
      ++written;
    }
  }
  std::cout << written << " navigation meshes written\n";
  return 0;
}
