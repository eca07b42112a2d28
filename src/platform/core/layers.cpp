/*
 * Fills a table of 32 layer names from a JSON file once, at construction, then answers lookups in
 * both directions and builds bit masks from it. The names are gathered aside and replace the table
 * only when every entry is good, so a malformed file changes nothing.
 */
#include "platform/core/layers.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/object_reader.h"
#include "platform/core/world.h"

namespace mc {

namespace {
const std::string kNoName;
}  // namespace

Layers::Layers(World& world) {
  names_[0] = "Default";
  read(world);
}

Layers& Layers::of(World& world) {
  return world.system<Layers>();
}

void Layers::read(World& world) {
  const std::string file = world.settings().assetsDir + "/layers.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  nlohmann::json j;
  std::string error;
  if (!readJsonFile(file, j, error)) return world.log().error(error);
  if (!j.is_object())
    return world.log().error(file + ": (root): expected an object of layer names and numbers");
  std::array<std::string, kCount> names;
  for (auto& [name, number] : j.items()) {
    // The order matters: the number is known to be 0 to 31 before it indexes the array. Reading 64
    // bits first keeps 4294967297 from being cut down to 1.
    const bool ok = !name.empty() && number.is_number_integer() && number.get<int64_t>() >= 0 &&
                    number.get<int64_t>() < kCount && names[number.get<int>()].empty();
    if (!ok)
      return world.log().error(file + ": " + name +
                               ": expected a layer number 0 to 31 not named before, found " +
                               codec::describe(number));
    names[number.get<int>()] = name;
  }
  if (names[0].empty()) names[0] = "Default";
  names_ = names;
}

int Layers::layer(std::string_view name) const {
  // Unnamed slots hold empty strings, so without the test an empty name would match the first of
  // them.
  for (int i = 0; i < kCount; ++i)
    if (!name.empty() && names_[i] == name) return i;
  return -1;
}

const std::string& Layers::name(int layer) const {
  return layer >= 0 && layer < kCount ? names_[layer] : kNoName;
}

uint32_t Layers::mask(std::initializer_list<std::string_view> names) const {
  uint32_t m = 0;
  // With "Default" at 0 and "Ground" at 9 this gives 1 | 512 = 513.
  for (std::string_view n : names)
    if (int l = layer(n); l >= 0) m |= uint32_t{1} << l;
  return m;
}

}  // namespace mc
