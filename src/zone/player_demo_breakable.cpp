/*
 * Lets the player shoot projectiles and reset breakables. Update reads the input: a fire press
 * spawns a copy of the template ahead of this object and pushes it, and R asks the manager to
 * restore everything. The GUI pass draws the crosshair separately, at the middle of the screen.
 */
#include "zone/player_demo_breakable.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/kits/breakables/breakable_manager.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_system.h"

namespace mc::zone {

namespace {
constexpr float kCrosshairSize = 50;
}  // namespace

MC_REFLECT(PlayerDemoBreakable) {
  t.field("crosshair", &PlayerDemoBreakable::crosshair)
      .field("projectile", &PlayerDemoBreakable::projectile)
      .field("managerObject", &PlayerDemoBreakable::managerObject);
}

void PlayerDemoBreakable::update() {
  const Input& input = Input::of(world());
  if (input.getButtonDown("Fire1") && projectile) {
    const Transform& self = transform();
    // Placed one unit ahead along the view and given the same rotation, so the push along the
    // copy's forward axis matches this object's aim.
    Object* copy =
        world().instantiate(projectile, self.position() + self.forward(), self.rotation());
    // A failed copy or one without a body is simply not pushed.
    if (RigidBody* body = copy ? copy->getComponent<RigidBody>() : nullptr)
      body->addForce(copy->transform().forward() * kPush, ForceMode::Force);
  }
  if (input.getKeyDown(Key::R) && managerObject) {
    if (auto* manager = managerObject->getComponent<BreakableManager>()) manager->ResetAll();
  }
}

void PlayerDemoBreakable::onGui() {
  RenderSystem& render = RenderSystem::of(world());
  const Screen& screen = render.screen();
  // The rectangle starts at its corner, so half the size is taken off the centre: 1920 x 1080
  // gives 935 and 515.
  render.gui().drawTexture({static_cast<float>(screen.width) * 0.5f - kCrosshairSize / 2,
                            static_cast<float>(screen.height) * 0.5f - kCrosshairSize / 2,
                            kCrosshairSize, kCrosshairSize},
                           crosshair);
}

void PlayerDemoBreakable::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!projectile)
    ctx.error(path + ".projectile", "expected a projectile template");
  else if (!projectile.asset->root().getComponent<RigidBody>())
    ctx.error(path + ".projectile", "expected a template with a RigidBody component");
  // The manager is optional: leaving it empty is accepted and R then does nothing, while the
  // projectile is required.
  if (managerObject && !managerObject->getComponent<BreakableManager>())
    ctx.error(path + ".managerObject", "expected an object with a BreakableManager");
}

}  // namespace mc::zone
