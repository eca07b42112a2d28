#pragma once

namespace mc {

class Object;

// An enemy spawner whose enemies chase one of the player's bodies. The transformation hands it
// the body the player has just taken; which enemies already out take it up is the spawner's own
// rule.
class ChaseSpawner {
 public:
  virtual void SwitchTarget(Object* NewTarget) = 0;

 protected:
  ~ChaseSpawner() = default;
};

}  // namespace mc
