#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/world_system.h"

namespace mc {

class World;

// The project's layer names, read once per world from ASSETS/layers.json:
// {"Default": 0, "Ground": 9, ...}, numbers 0..31. Layer 0 is "Default" unless the file names
// it otherwise. A missing file leaves only "Default"; a malformed one is logged and ignored.
class Layers : public WorldSystem {
 public:
  static constexpr int kCount = 32;

  explicit Layers(World& world);
  static Layers& of(World& world);

  // -1 for a name the table lacks.
  int layer(std::string_view name) const;
  // Empty for an unnamed or out-of-range layer.
  const std::string& name(int layer) const;
  // The mask of the named layers; unknown names add nothing.
  uint32_t mask(std::initializer_list<std::string_view> names) const;

 private:
  void read(World& world);
  std::array<std::string, kCount> names_;
};

}  // namespace mc
