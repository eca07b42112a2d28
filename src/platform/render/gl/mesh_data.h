#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/mesh_renderer.h"

namespace mc {

// One vertex of a primitive mesh: position, normal, texture coordinate.
struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, clockwise seen from outside (left-handed)
};

// The primitives at unit size, centred on the origin: box 1 m, sphere 1 m across, capsule 2 m
// tall and 1 m across, cylinder 2 m tall and 1 m across, plane 10 m x 10 m facing up.
MeshData primitiveMesh(PrimitiveMesh mesh);

}  // namespace mc
