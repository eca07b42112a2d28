/*
 * Builds the vertices and triangle indices of the primitive shapes on the CPU. Each builder fills
 * a fresh MeshData with positions, normals and texture coordinates; flat and curved surfaces go
 * through a shared grid helper, and cylinder caps are written as fans. The builders don't care
 * which way their triangles turn: primitiveMesh picks one and then runs a single winding pass over
 * its result, which takes the vertex normals as the truth. A new shape therefore needs correct
 * outward normals and index triples, and has to pass through that last step.
 */
#include "platform/render/gl/mesh_data.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace mc {

namespace {

constexpr int kSegments = 24;  // around the axis of round meshes
constexpr int kRings = 12;     // pole to pole on spheres

void addVertex(MeshData& m, Vector3 p, Vector3 n, float u, float v) {
  m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

// Quads of a (columns + 1) x (rows + 1) vertex grid starting at `first`.
void addGrid(MeshData& m, uint32_t first, int columns, int rows) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Vertices lie row after row, so one row down is columns + 1 further on. With 24 columns,
      // first = 0, r = 1 and c = 0, the quad has a = 25, b = 26, d = 50 and e = 51, split along
      // the diagonal a-e.
      const uint32_t a = first + static_cast<uint32_t>(r * (columns + 1) + c);
      const uint32_t b = a + 1, d = a + static_cast<uint32_t>(columns + 1), e = d + 1;
      m.indices.insert(m.indices.end(), {a, b, e, a, e, d});
    }
}

// Every triangle turns clockwise seen from the side its vertex normals face.
void orientTriangles(MeshData& m) {
  // Testing i + 2 against the size, rather than subtracting from it, keeps an empty index list
  // from wrapping around in unsigned arithmetic.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const Vector3 ab(b.px - a.px, b.py - a.py, b.pz - a.pz);
    const Vector3 ac(c.px - a.px, c.py - a.py, c.pz - a.pz);
    const Vector3 n(a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz);
    // In left-handed axes a clockwise triangle's cross product points at the viewer, so a negative
    // dot product with the summed normals means it faces inwards. Swapping two corners turns it
    // round. Slivers at a sphere's poles have almost no area, so their order has no visible
    // effect.
    if (dot(cross(ab, ac), n) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

MeshData box() {
  MeshData m;
  const Vector3 axes[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  // Each face gets four vertices of its own, 24 in all, because corners shared between faces could
  // not hold a separate flat normal for each. `n` pushes the face out by half a unit while `u` and
  // `v` span it from -0.5 to 0.5.
  for (const auto& [n, u, v] : axes) {
    const auto first = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= 1; ++j)
      for (int i = 0; i <= 1; ++i)
        addVertex(m, n * 0.5f + u * (i - 0.5f) + v * (j - 0.5f), n, static_cast<float>(i),
                  static_cast<float>(j));
    addGrid(m, first, 1, 1);
  }
  return m;
}

// A sphere of radius 0.5 whose upper half is raised and lower half lowered by `stretch`.
MeshData roundBody(float stretch) {
  MeshData m;
  const int rings = stretch > 0 ? kRings + 1 : kRings;
  for (int r = 0; r <= rings; ++r) {
    // A capsule repeats the equator ring so its straight middle has its own quad row.
    const int latIndex = stretch > 0 && r > kRings / 2 ? r - 1 : r;
    // Latitude runs from 0 at the top pole to kPi at the bottom. For a capsule, rings 6 and 7 both
    // get latIndex 6, the equator, but are shifted up and down; with a stretch of 0.5 they lie at
    // y = 0.5 and y = -0.5.
    const float lat = kPi * static_cast<float>(latIndex) / kRings;
    const float shift = stretch > 0 ? (r <= kRings / 2 ? stretch : -stretch) : 0;
    // The first and last column share a position but not a `u`, 0 against 1, so the texture closes
    // at the seam instead of running backwards across the last quad.
    for (int s = 0; s <= kSegments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / kSegments;
      const Vector3 n(std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon));
      addVertex(m, n * 0.5f + Vector3(0, shift, 0), n, static_cast<float>(s) / kSegments,
                1 - static_cast<float>(r) / rings);
    }
  }
  addGrid(m, 0, kSegments, rings);
  return m;
}

MeshData cylinder() {
  MeshData m;
  for (int r = 0; r <= 1; ++r)
    for (int s = 0; s <= kSegments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / kSegments;
      const Vector3 n(std::cos(lon), 0, std::sin(lon));
      addVertex(m, n * 0.5f + Vector3(0, r == 0 ? 1.0f : -1.0f, 0), n,
                static_cast<float>(s) / kSegments, 1.0f - static_cast<float>(r));
    }
  addGrid(m, 0, kSegments, 1);
  // The caps have their own rim vertices, since the side's normals point outwards and these point
  // along the axis.
  for (float y : {1.0f, -1.0f}) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    addVertex(m, {0, y, 0}, {0, y, 0}, 0.5f, 0.5f);
    for (int s = 0; s <= kSegments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / kSegments;
      addVertex(m, {0.5f * std::cos(lon), y, 0.5f * std::sin(lon)}, {0, y, 0},
                0.5f + 0.5f * std::cos(lon), 0.5f + 0.5f * std::sin(lon));
      // The rim vertex just added is centre + s + 1 and the one before it centre + s, so a
      // triangle can be closed from s = 1 on.
      if (s > 0)
        m.indices.insert(m.indices.end(), {centre, centre + static_cast<uint32_t>(s),
                                           centre + static_cast<uint32_t>(s + 1)});
    }
  }
  return m;
}

MeshData plane() {
  MeshData m;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i)
      addVertex(m, {10.0f * (i - 0.5f), 0, 10.0f * (j - 0.5f)}, {0, 1, 0}, static_cast<float>(i),
                static_cast<float>(j));
  addGrid(m, 0, 1, 1);
  return m;
}

}  // namespace

MeshData primitiveMesh(PrimitiveMesh mesh) {
  MeshData m;
  switch (mesh) {
    case PrimitiveMesh::Box:
      m = box();
      break;
    case PrimitiveMesh::Sphere:
      m = roundBody(0);
      break;
    case PrimitiveMesh::Capsule:
      m = roundBody(0.5f);
      break;
    case PrimitiveMesh::Cylinder:
      m = cylinder();
      break;
    case PrimitiveMesh::Plane:
      m = plane();
      break;
  }
  // Needed for all shapes: the builders' index order alone does not give a consistent winding.
  orientTriangles(m);
  return m;
}

}  // namespace mc
