#pragma once

#include "platform/core/component.h"

namespace mc::zone {

// A shooting-stand shot that removes itself after five seconds of game time (registered as
// "ZoneProjectile": the weapon kit owns the name "Projectile").
class Projectile : public Component {
  MC_COMPONENT(Projectile)
 public:
  static constexpr float kLifeTime = 5;

  float timeLeft() const { return timer_; }

  void start();
  void update();

 private:
  float timer_ = 0;  // seconds left
};

}  // namespace mc::zone
