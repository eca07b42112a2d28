#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace mc {

class World;
class LoadContext;

// Reads ASSETS/FOLDER/NAME.json for a library of named assets. The name becomes a file name, so
// only letters, digits, '_', '-', '.' and ' ' pass (no ".."). On failure returns false with the
// problem, as `file: (file): expected WHAT`, added to `problems`.
bool readAssetFile(World& world, const std::string& folder, const std::string& name,
                   const std::string& what, nlohmann::json& out, std::string& file,
                   std::vector<std::string>& problems);

// An asset's error lines go into the load context that asked for it, or to the log.
void reportAssetErrors(World& world, LoadContext* errors, const std::vector<std::string>& lines);

}  // namespace mc
