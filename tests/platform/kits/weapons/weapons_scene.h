#pragma once

#include <string>
#include <vector>

#include "platform/core/template_library.h"
#include "platform/kits/weapons/area_explosion.h"
#include "platform/kits/weapons/hit_points.h"
#include "platform/kits/weapons/projectile.h"
#include "platform/kits/weapons/weapon_launcher.h"
#include "platform/kits/weapons/weapon_selector.h"
#include "platform/physics/physics_scene.h"
#include "support/scene_text.h"

namespace mc::test {

// Small shooting ranges built from scene data; one physics step per frame.
class WeaponScene : public PhysicsScene {
 protected:
  // Reads objects written as in a scene file into the world; returns the load errors.
  std::vector<std::string> load(const std::string& objectsJson) {
    return loadObjectsText(*world, "range.json", objectsJson);
  }
  // A new, empty world (for tables of cases).
  void freshWorld() {
    world.reset();
    WorldSettings settings;
    settings.assetsDir = MECHCITY_TEST_DATA "/assets";
    world = std::make_unique<World>(settings);
  }
  // One step so colliders made since join the physics world before anything flies.
  void settle() { steps(1); }
  TemplateRef templ(const std::string& name) { return {world->templates().get(name)}; }

  // A box that can be hurt, facing the range down +z.
  HitPoints& target(const std::string& name, Vector3 position, Vector3 size, int hp = 100,
                    int layer = 0) {
    BoxCollider& b = box(name, position, size, layer);
    HitPoints& h = b.object().addComponent<HitPoints>();
    h.HP = h.hp = hp;
    return h;
  }
  WeaponLauncher& launcher(const std::string& name, Vector3 position,
                           const std::string& shot = "Shot", Transform* parent = nullptr) {
    Object& o = object(name, position, parent);
    auto& l = o.addComponent<WeaponLauncher>();
    l.projectile = templ(shot);
    return l;
  }
  int count(const std::string& tag) { return world->countWithTag(tag); }
};

}  // namespace mc::test
