/*
 * Loads physics components from JSON and checks that the values reach the colliders and the body,
 * and that bad material data is refused. A scene goes through an ObjectReader, which reads objects
 * and then resolves fields. The good scene is then committed to the world, stepped and queried,
 * while for the bad ones the first error is examined.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "platform/physics/physics_scene.h"

namespace mc::test {
namespace {

class PhysicsSceneData : public PhysicsScene {};

TEST_F(PhysicsSceneData, ScenesSetEveryPhysicsField) {
  const auto j = nlohmann::json::parse(R"({
    "name": "car", "position": [0, 5, 0], "layer": 4,
    "components": [
      {"type": "RigidBody", "fields": {"mass": 1500, "drag": 0.5, "angularDrag": 2,
        "useGravity": false, "isKinematic": false, "freezePositionX": true,
        "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true}},
      {"type": "BoxCollider", "fields": {"size": [2, 1, 4], "center": [0, 0.5, 0],
        "material": {"friction": 0.2, "bounceCombine": "Maximum"}}},
      {"type": "CapsuleCollider", "enabled": false,
        "fields": {"radius": 0.3, "height": 1.5, "direction": 2, "isTrigger": true}}],
    "children": [{"name": "sensor", "components": [
      {"type": "SphereCollider", "fields": {"radius": 3, "isTrigger": true}}]}]
  })");
  // The order matters: the objects are read, their fields resolved and errors ruled out before the
  // world takes them over, and the car can be looked up by name once they are committed.
  ObjectReader reader(*world, "car.json");
  reader.readObject(j, "objects[0]");
  reader.resolveFields();
  ASSERT_FALSE(reader.failed());
  world->commit(reader.takeObjects());
  Object& car = *world->find("car");
  RigidBody& rb = *car.getComponent<RigidBody>();
  EXPECT_FLOAT_EQ(rb.mass(), 1500);
  EXPECT_FLOAT_EQ(rb.drag(), 0.5f);
  EXPECT_FLOAT_EQ(rb.angularDrag(), 2);
  EXPECT_FALSE(rb.useGravity());
  EXPECT_TRUE(rb.freezePositionX() && !rb.freezePositionY() && rb.freezeRotationY());
  auto& box = *car.getComponent<BoxCollider>();
  EXPECT_EQ(box.size(), Vector3(2, 1, 4));
  EXPECT_FLOAT_EQ(box.material().friction, 0.2f);
  EXPECT_EQ(box.material().bounceCombine, Combine::Maximum);
  EXPECT_EQ(box.material().frictionCombine, Combine::Average) << "unset keys keep the default";
  auto& capsule = *car.getComponent<CapsuleCollider>();
  EXPECT_TRUE(capsule.isTrigger());
  EXPECT_EQ(capsule.direction(), 2);
  EXPECT_FLOAT_EQ(capsule.height(), 1.5f);
  auto& sensor = *world->find("car/sensor")->getComponent<SphereCollider>();
  EXPECT_FLOAT_EQ(sensor.radius(), 3);
  EXPECT_EQ(sensor.attachedRigidbody(), &rb);

  steps(5);
  EXPECT_FLOAT_EQ(car.transform().position().y, 5) << "no gravity";
  // The box is 1 high and centred 0.5 above the car at y 5, so its top is at 5 + 0.5 + 0.5 = 6.
  // The mask 1u << 4 selects the car's layer 4, and the inverted mask below must miss it.
  auto hit = physics().raycast({0, 10, 1.5f}, Vector3::down(), 10, 1u << 4);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &box);
  EXPECT_NEAR(hit->point.y, 6, 1e-3f);
  EXPECT_FALSE(physics().raycast({0, 10, 1.5f}, Vector3::down(), 10, ~(1u << 4)));
  rb.setVelocity({3, 0, 1});
  steps(1);
  EXPECT_FLOAT_EQ(car.transform().position().x, 0) << "x is frozen";
  EXPECT_GT(car.transform().position().z, 0);
}

TEST_F(PhysicsSceneData, BadMaterialsAreRejectedWithTheirPath) {
  // The rows cover a number out of range, an unknown enum name, an unknown key and a value of the
  // wrong type. In the last case no key inside the material is to blame, so the path stops at
  // material.
  const char* cases[][2] = {
      {R"({"friction": -1})", "objects[0].components[0].fields.material.friction"},
      {R"({"bounceCombine": "Sum"})", "objects[0].components[0].fields.material.bounceCombine"},
      {R"({"grip": 1})", "objects[0].components[0].fields.material.grip"},
      {R"(0.5)", "objects[0].components[0].fields.material"},
  };
  for (auto& [material, path] : cases) {
    SCOPED_TRACE(material);
    const auto j = nlohmann::json::parse(
        std::string(R"({"name": "wall", "components": [{"type": "BoxCollider", "fields": {)") +
        R"("material": )" + material + "}}]}");
    ObjectReader reader(*world, "wall.json");
    reader.readObject(j, "objects[0]");
    reader.resolveFields();
    ASSERT_TRUE(reader.failed());
    // The colon after the path is part of the match, so an error reported at material.friction
    // cannot pass for one at material.
    EXPECT_NE(reader.errors().front().find(std::string("wall.json: ") + path + ":"),
              std::string::npos)
        << reader.errors().front();
  }
}

}  // namespace
}  // namespace mc::test
