/*
 * Turns solid boxes into one Detour tile. buildData makes triangles of the boxes, runs them
 * through Recast's stages from heightfield to detail mesh, and packs the polygons into tile bytes;
 * load copies such bytes into a mesh that owns them, and build does both. A failing step leaves
 * its name in `error` and ends the chain.
 */
#include "platform/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace mc {

namespace {

// Vertices are x, y, z triples and triangles are triples of vertex indices, so both counts are the
// size divided by 3.
struct TriangleSoup {
  std::vector<float> verts;
  std::vector<int> tris;
};

bool fail(std::string& error, const char* step) {
  error = step;
  return false;
}

bool finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Twelve triangles wound so that the plain cross product of their edges points out of the box.
void addBox(const NavBox& box, TriangleSoup& soup) {
  // Negative half extents describe the same box, so their sign is dropped before the corners are
  // numbered.
  const Vector3 h(std::abs(box.halfExtents.x), std::abs(box.halfExtents.y),
                  std::abs(box.halfExtents.z));
  const Quaternion r = box.rotation.normalized();
  const int base = static_cast<int>(soup.verts.size() / 3);
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the sides: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 is thus (+x,
    // -y, +z).
    const Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    corners[i] = box.center + r * local;
    soup.verts.insert(soup.verts.end(), {corners[i].x, corners[i].y, corners[i].z});
  }
  // Corners go round the rim of a face, so the diagonal from the first to the third splits it in
  // two. {1, 5, 7, 3} is the +x face: bit 0 is set in all four.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : kFaces) {
    const Vector3 faceCenter = (corners[f[0]] + corners[f[1]] + corners[f[2]] + corners[f[3]]) / 4;
    for (const auto& t : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
      // The last two indices are swapped when the normal points inward. Recast takes the slope
      // from this normal, so a top wound the wrong way would face down and not count as walkable.
      const Vector3 n = cross(corners[t[1]] - corners[t[0]], corners[t[2]] - corners[t[0]]);
      const bool outward = dot(n, faceCenter - box.center) >= 0;
      soup.tris.insert(soup.tris.end(), {base + t[0], base + (outward ? t[1] : t[2]),
                                         base + (outward ? t[2] : t[1])});
    }
  }
}

// Owns the results of the Recast stages, so an early return from a failed stage frees what was
// made until then; the rcFree functions accept null. It must not be copied, or the same objects
// would be freed twice.
struct RecastData {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* poly = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastData() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    rcFreePolyMesh(poly);
    rcFreePolyMeshDetail(detail);
  }
};

// Converts metres to whole cells, rounding against the agent: height and radius up, climb down.
// With the defaults a 0.5 m radius is 1.67 cells of 0.3 m and becomes 2, which keeps 0.6 m from
// walls.
rcConfig makeConfig(const NavBuildSettings& s, const TriangleSoup& soup) {
  rcConfig cfg{};
  cfg.cs = std::max(s.cellSize, 0.01f);
  cfg.ch = std::max(s.cellHeight, 0.01f);
  cfg.walkableSlopeAngle = std::clamp(s.maxSlope, 0.0f, 90.0f);
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.maxClimb / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells: 64 cells of 0.3 m cover 5.76 square metres. Smaller
  // isolated regions are dropped, and those under 400 cells are merged into a neighbour where
  // possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Unlike the cell counts above, both detail values are world distances.
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // Reads the first vertex unconditionally, so the soup must not be empty; buildData checks that
  // first. With the lowest point at y = 0 and 0.2 m cells, the adjusted floor is -0.1998: ground
  // at 0 lies 0.999 cells up, rounds to 1 and comes out at 0.0002.
  rcCalcBounds(soup.verts.data(), static_cast<int>(soup.verts.size() / 3), cfg.bmin, cfg.bmax);
  // Span tops round up to whole cells: a floor one cell below, just short of a world multiple
  // of the cell height, keeps tops at such heights (y = 0 ground) exact instead of a cell high.
  cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 1) * cfg.ch + cfg.ch * 1e-3f;
  cfg.bmax[1] += s.agentHeight;  // room to stand on the highest top
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

bool buildPolygons(rcContext& ctx, const rcConfig& cfg, const TriangleSoup& soup, RecastData& d,
                   std::string& error) {
  const int nv = static_cast<int>(soup.verts.size() / 3);
  const int nt = static_cast<int>(soup.tris.size() / 3);
  d.solid = rcAllocHeightfield();
  if (!d.solid || !rcCreateHeightfield(&ctx, *d.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
    return fail(error, "heightfield");
  // Zero is Recast's null area. Triangles steeper than the slope limit keep it and are still
  // rasterized, so they block the way without being walkable.
  std::vector<unsigned char> areas(nt, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nv, soup.tris.data(), nt,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nv, soup.tris.data(), areas.data(), nt,
                            *d.solid, cfg.walkableClimb))
    return fail(error, "rasterize");
  // The order matters: this step can make low steps walkable again, so it must run before the
  // ledge filter, whose result it would otherwise undo. The filters also have to precede the
  // compact heightfield, which takes over walkable spans alone.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *d.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *d.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *d.solid);
  d.chf = rcAllocCompactHeightfield();
  if (!d.chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *d.solid, *d.chf))
    return fail(error, "compact heightfield");
  // Shrinks the surface by the agent's radius, so that paths can treat the agent as a point and
  // its body still clears the walls.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *d.chf)) return fail(error, "erode");
  // The regions grow from the distance field, so it has to be built first. The border size is 0
  // because a single tile has no neighbours to join.
  if (!rcBuildDistanceField(&ctx, *d.chf) ||
      !rcBuildRegions(&ctx, *d.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail(error, "regions");
  d.contours = rcAllocContourSet();
  if (!d.contours ||
      !rcBuildContours(&ctx, *d.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *d.contours))
    return fail(error, "contours");
  d.poly = rcAllocPolyMesh();
  if (!d.poly || !rcBuildPolyMesh(&ctx, *d.contours, cfg.maxVertsPerPoly, *d.poly))
    return fail(error, "polygons");
  d.detail = rcAllocPolyMeshDetail();
  if (!d.detail || !rcBuildPolyMeshDetail(&ctx, *d.poly, *d.chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *d.detail))
    return fail(error, "detail mesh");
  // The stages can succeed without leaving a polygon, for example when no surface is wide enough
  // after erosion.
  if (d.poly->npolys == 0) return fail(error, "no walkable surface");
  return true;
}

bool createTileData(const NavBuildSettings& s, const rcConfig& cfg, RecastData& d,
                    std::vector<uint8_t>& out, std::string& error) {
  rcPolyMesh& pm = *d.poly;
  // Every walkable polygon gets flag 1, which the default query filter includes.
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? 1 : 0;
  // The parameters point into the arrays of `d`, which must stay alive until dtCreateNavMeshData
  // returns.
  dtNavMeshCreateParams p{};
  p.verts = pm.verts;
  p.vertCount = pm.nverts;
  p.polys = pm.polys;
  p.polyAreas = pm.areas;
  p.polyFlags = pm.flags;
  p.polyCount = pm.npolys;
  p.nvp = pm.nvp;
  p.detailMeshes = d.detail->meshes;
  p.detailVerts = d.detail->verts;
  p.detailVertsCount = d.detail->nverts;
  p.detailTris = d.detail->tris;
  p.detailTriCount = d.detail->ntris;
  // These are the agent's sizes in metres, not the rounded cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.maxClimb;
  // Vertices are stored in cells from this corner; Detour needs it with cs and ch to get world
  // positions.
  rcVcopy(p.bmin, pm.bmin);
  rcVcopy(p.bmax, pm.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // Fails when the tile has more than 65535 vertices: the city needs a coarser cell size.
  if (!dtCreateNavMeshData(&p, &data, &size)) return fail(error, "detour tile data");
  // The bytes come from Detour's allocator, so they are copied out and given back with dtFree.
  out.assign(data, data + size);
  dtFree(data);
  return true;
}

}  // namespace

NavMeshHandle NavMeshBuilder::build(const NavBuildSettings& settings,
                                    const std::vector<NavBox>& boxes, std::string& error) {
  std::vector<uint8_t> data;
  if (!buildData(settings, boxes, data, error)) return nullptr;
  return load(data, error);
}

NavMeshHandle NavMeshBuilder::load(const std::vector<uint8_t>& data, std::string& error) {
  // Allocated with dtAlloc because DT_TILE_FREE_DATA lets the mesh release the tile with dtFree.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (data.empty() || !copy) {
    dtFree(copy);
    error = "detour mesh";
    return nullptr;
  }
  std::copy(data.begin(), data.end(), copy);
  NavMeshHandle mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);  // the mesh takes the data only when init succeeds
    error = "detour mesh";
    return nullptr;
  }
  return mesh;
}

// `out` is assigned in the last step, so a failed build leaves it as it was.
bool NavMeshBuilder::buildData(const NavBuildSettings& settings, const std::vector<NavBox>& boxes,
                               std::vector<uint8_t>& out, std::string& error) {
  TriangleSoup soup;
  // Boxes with a NaN or infinite value are skipped, as one of them would spoil the bounds of the
  // whole mesh.
  for (const NavBox& b : boxes)
    if (finite(b.center) && finite(b.halfExtents) && std::isfinite(b.rotation.w) &&
        std::isfinite(b.rotation.x) && std::isfinite(b.rotation.y) && std::isfinite(b.rotation.z))
      addBox(b, soup);
  if (soup.tris.empty()) return fail(error, "no input geometry");
  // Recast takes counts and indices as ints, and the vertex array holds three floats per vertex.
  if (soup.verts.size() / 3 > static_cast<size_t>(std::numeric_limits<int>::max() / 3))
    return fail(error, "too much input geometry");
  // The limits are tested before a grid is allocated. At the default cell sizes they admit 8000 by
  // 8000 cells, 2400 m a side, and 1600 m of height.
  const rcConfig cfg = makeConfig(settings, soup);
  // Recast keeps span heights in 13 bits and grid sizes in ints; refuse what would overflow.
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<double>(cfg.width) * cfg.height > 64e6 ||
      (cfg.bmax[1] - cfg.bmin[1]) / cfg.ch > 8000)
    return fail(error, "geometry too large for one tile at this cell size");
  rcContext ctx(false);
  // Declared here because createTileData still reads the polygons that buildPolygons leaves in it.
  RecastData data;
  return buildPolygons(ctx, cfg, soup, data, error) &&
         createTileData(settings, cfg, data, out, error);
}

}  // namespace mc
