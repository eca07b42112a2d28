/*
 * Reads one data asset file and hands its JSON to the loader given by the caller. Field errors
 * collect in a context of the asset's own and are then passed to the caller's context or the log.
 */
#include "platform/core/data_asset.h"

#include <nlohmann/json.hpp>

#include "platform/core/asset_file.h"
#include "platform/core/world.h"

namespace mc {

namespace {

// A data asset stands alone: it has no objects to refer to.
class AssetContext : public LoadContext {
 public:
  AssetContext(World& world, std::string file) : LoadContext(world, std::move(file)) {}
  // With no object to find, a field that names one by id ends in a load error.
  Object* object(const std::string&) override { return nullptr; }
};

}  // namespace

DataAssets& DataAssets::of(World& world) {
  return world.system<DataAssets>();
}

bool data_asset::read(World& world, const std::string& folder, const std::string& name,
                      const std::function<void(const nlohmann::json&, LoadContext&)>& load,
                      LoadContext* errors) {
  nlohmann::json j;
  std::string file;
  std::vector<std::string> problems;
  if (!readAssetFile(world, folder, name, "a data asset name", j, file, problems)) {
    reportAssetErrors(world, errors, problems);
    return false;
  }
  AssetContext ctx(world, file);
  load(j, ctx);
  if (ctx.failed()) reportAssetErrors(world, errors, ctx.errors());
  return !ctx.failed();
}

}  // namespace mc
