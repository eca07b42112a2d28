#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_world.h"

namespace mc::test {

inline constexpr float kStep = 0.02f;

// A world with helpers that build small physics scenes; each step() frame runs one physics step.
class PhysicsScene : public WorldTest {
 protected:
  PhysicsWorld& physics() { return world->system<PhysicsWorld>(); }
  void steps(int n) { frames(n, kStep); }

  Object& object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    Object& o = world->createObject(name, parent);
    o.transform().setPosition(position);
    return o;
  }
  BoxCollider& box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(),
                   int layer = 0) {
    Object& o = object(name, position);
    o.setLayer(layer);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    return c;
  }
  // A dynamic ball of the given radius and mass.
  RigidBody& ball(const std::string& name, Vector3 position, float radius = 0.5f, float mass = 1) {
    Object& o = object(name, position);
    o.addComponent<SphereCollider>().setRadius(radius);
    auto& rb = o.addComponent<RigidBody>();
    rb.setMass(mass);
    return rb;
  }
  // A wide static slab whose top face is y = 0.
  BoxCollider& floor() { return box("floor", {0, -0.5f, 0}, {50, 1, 50}); }
};

}  // namespace mc::test
