/*
 * Passes the agent's commands and queries on to the NavigationWorld in nav_, where onEnable adds
 * the agent and onDisable and onDestroy remove it. While nav_ is null, removal is skipped and
 * setDestination, warp, hasPath and pathPending answer false.
 */
#include "platform/navigation/nav_agent.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_world.h"

namespace mc {

MC_REFLECT(NavAgent) {
  t.field("speed", &NavAgent::speed)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("acceleration", &NavAgent::acceleration)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("baseOffset", &NavAgent::baseOffset)
      .field("isStopped", &NavAgent::isStopped)
      .method("ResetPath", &NavAgent::resetPath);
}

void NavAgent::onEnable() {
  world().system<NavigationWorld>().add(*this);
}

void NavAgent::onDisable() {
  if (nav_) nav_->remove(*this);
}

void NavAgent::onDestroy() {
  if (nav_) nav_->remove(*this);
}

bool NavAgent::setDestination(Vector3 target) {
  return nav_ && nav_->setDestination(*this, target);
}

void NavAgent::resetPath() {
  if (nav_) nav_->resetPath(*this);
  // Cleared even without nav_, so a destination still waiting to be handed to the crowd is dropped
  // too.
  hasDestination_ = false;
  destinationDirty_ = false;
}

bool NavAgent::warp(Vector3 position) {
  return nav_ && nav_->warp(*this, position);
}

bool NavAgent::hasPath() const {
  return nav_ && nav_->hasPath(*this);
}

bool NavAgent::pathPending() const {
  return nav_ && nav_->pathPending(*this);
}

}  // namespace mc
