/*
 * Turns scene-style JSON text into world objects: the whole array is read before any field is
 * resolved, and the objects are committed only if neither step reported an error.
 */
#include "support/scene_text.h"

#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "platform/core/world.h"

namespace mc::test {

std::vector<std::string> loadObjectsText(World& world, const std::string& file,
                                         const std::string& objectsJson) {
  const auto j = nlohmann::json::parse(objectsJson);
  ObjectReader reader(world, file);
  for (size_t i = 0; i < j.size(); ++i)
    reader.readObject(j[i], "objects[" + std::to_string(i) + "]");
  reader.resolveFields();
  if (reader.failed()) return reader.errors();
  world.commit(reader.takeObjects());
  return {};
}

}  // namespace mc::test
