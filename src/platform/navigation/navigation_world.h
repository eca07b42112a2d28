#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/math/vector3.h"
#include "platform/navigation/detour_handles.h"
#include "platform/navigation/nav_box.h"
#include "platform/navigation/nav_build_settings.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace mc {

class NavAgent;
class NavFocus;
class NavObstacle;
class Object;
class World;

// The navigation layer: one mesh, its query and the crowd that moves every enabled NavAgent.
// Agents advance in the animation moment (frame step 7), before other animation systems, so
// late update sees where they went this frame.
class NavigationWorld : public WorldSystem {
 public:
  explicit NavigationWorld(World& world);
  ~NavigationWorld() override;

  int priority() const override { return -100; }
  void animate(float dt) override;

  // Replaces the mesh; on failure the layer is left without a mesh and the reason is logged.
  bool build(const NavBuildSettings& settings, const std::vector<NavBox>& boxes,
             const Object* context = nullptr);
  // Replaces the mesh with one built before from the same settings (NavMeshAsset's tile).
  bool load(const NavBuildSettings& settings, const std::vector<uint8_t>& tile,
            const Object* context = nullptr);
  void clear();
  bool hasMesh() const { return mesh_ != nullptr; }
  // Counts successful builds; a surface compares it to know whether the mesh is still its own.
  int64_t buildCount() const { return buildCount_; }
  // The mesh point nearest `point` within `range` metres (horizontally and vertically).
  bool samplePosition(Vector3 point, float range, Vector3& hit) const;

  // A destination that stays inside the corridor is moved along it; a full search runs only
  // when the target leaves it, the path is invalid or this many seconds passed.
  float replanInterval() const { return replanInterval_; }
  void setReplanInterval(float seconds) { replanInterval_ = seconds; }
  int agentCount() const { return static_cast<int>(agents_.size()); }
  // Full path searches this layer has started (the crowd's own repairs are not counted).
  int64_t pathSearches() const { return pathSearches_; }
  // Engine-internal, for tools and benchmarks that measure the library itself.
  dtNavMesh* detourMesh() const { return mesh_.get(); }

  void add(NavAgent& agent);
  void remove(NavAgent& agent);
  bool setDestination(NavAgent& agent, Vector3 target);
  void resetPath(NavAgent& agent);
  bool warp(NavAgent& agent, Vector3 position);
  bool hasPath(const NavAgent& agent) const;
  bool pathPending(const NavAgent& agent) const;
  // True when a full path leads from where the agent stands to the mesh point nearest `point`
  // within `range` metres, which is put in `onMesh`.
  bool reachable(const NavAgent& agent, Vector3 point, float range, Vector3& onMesh) const;

  void add(NavObstacle& obstacle);
  void remove(NavObstacle& obstacle);

  void add(NavFocus& focus);
  void remove(NavFocus& focus);
  // How an agent avoids the others, from its distance to the focus and the main camera's view.
  enum class Avoidance : uint8_t { Full, Reduced, None };
  Avoidance avoidance(const NavAgent& agent) const;

 private:
  bool use(const NavBuildSettings& settings, NavMeshHandle mesh, const std::string& error,
           const Object* context);
  void resetCrowd(int capacity);
  bool place(NavAgent& agent, Vector3 surfacePoint);
  void tryPlace(NavAgent& agent);
  void fillParams(const NavAgent& agent, dtCrowdAgentParams& params, float dt) const;
  float arrivalSpeed(const NavAgent& agent, float dt) const;
  void steer(NavAgent& agent, dtCrowdAgent& crowdAgent);
  bool moveAlongCorridor(const NavAgent& agent, dtCrowdAgent& crowdAgent);
  void search(NavAgent& agent);
  void follow(NavAgent& agent, float dt);
  void measureRemaining(NavAgent& agent, const dtCrowdAgent& crowdAgent);
  void hold(NavAgent& agent, dtCrowdAgent& crowdAgent);
  void updateRest(NavAgent& agent, const dtCrowdAgent& crowdAgent, float dt);
  void placeObstacle(NavObstacle& obstacle);
  void fillParams(NavObstacle& obstacle, dtCrowdAgentParams& params) const;
  void unplaceObstacle(NavObstacle& obstacle);
  void holdObstacle(NavObstacle& obstacle);
  void updateAvoidance();
  int crowdMembers() const { return static_cast<int>(agents_.size() + obstacles_.size()); }

  World& world_;
  NavMeshHandle mesh_;
  NavQueryHandle query_;
  CrowdHandle crowd_;
  int crowdCapacity_ = 0;
  NavBuildSettings settings_;
  std::vector<NavAgent*> agents_;  // in the order they were enabled
  std::vector<NavObstacle*> obstacles_;
  std::vector<NavFocus*> focuses_;
  float replanInterval_ = 1.0f;
  int64_t pathSearches_ = 0;
  int64_t buildCount_ = 0;
  // The last destination snapped to the mesh: a crowd chasing one target shares the query.
  struct Snap {
    Vector3 target, extents, onMesh;
    uint64_t poly = 0;
    int64_t build = -1;
  } lastSnap_;
};

}  // namespace mc
