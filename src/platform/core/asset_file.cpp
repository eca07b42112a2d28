/*
 * Turns the name of an asset into a path, reads its JSON and passes on what went wrong. Problems
 * are gathered as plain lines first, so that a caller can keep them and report them again later
 * through reportAssetErrors.
 */
#include "platform/core/asset_file.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/core/load_context.h"
#include "platform/core/object_reader.h"
#include "platform/core/world.h"

namespace mc {

namespace {

bool safeName(const std::string& name) {
  // Refuses ".." anywhere, even inside a name such as "a..b".
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char ch : name)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.' ||
          ch == ' '))
      return false;
  return true;
}

}  // namespace

bool readAssetFile(World& world, const std::string& folder, const std::string& name,
                   const std::string& what, nlohmann::json& out, std::string& file,
                   std::vector<std::string>& problems) {
  // Set before the name is checked, because the refusal below names the file too.
  file = world.settings().assetsDir + "/" + folder + "/" + name + ".json";
  if (!safeName(name)) {
    problems.push_back(file + ": (file): expected " + what);
    return false;
  }
  std::string error;
  if (readJsonFile(file, out, error)) return true;
  problems.push_back(error);
  return false;
}

void reportAssetErrors(World& world, LoadContext* errors, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (errors)
      errors->error("", line);
    else
      world.log().error(line);
  }
}

}  // namespace mc
