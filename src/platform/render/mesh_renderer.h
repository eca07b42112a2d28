#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/named_enum_codec.h"
#include "platform/render/material.h"

namespace mc {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };
inline constexpr std::array<std::string_view, 5> kPrimitiveMeshNames = {"box", "sphere", "capsule",
                                                                        "cylinder", "plane"};
template <>
struct FieldCodec<PrimitiveMesh> : NamedEnumCodec<PrimitiveMesh, kPrimitiveMeshNames> {};

// Draws a primitive mesh with its own material while active and enabled (switching the
// component off hides it).
class MeshRenderer : public Component {
  MC_COMPONENT(MeshRenderer)
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Material material;

  void onEnable();
  void onDisable();

 private:
  friend class RenderSystem;
  uint32_t renderSlot_ = UINT32_MAX;  // where it stands in the render system's list
};

}  // namespace mc
