#pragma once

namespace mc {

class World;

// An engine layer that takes part in the frame (input, physics, animation, rendering, ...).
// Systems are created on first use through World::system<S>() and live as long as the world.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Systems with a lower priority run first at each of their moments.
  virtual int priority() const { return 0; }

  virtual void sampleInput() {}             // frame step 2
  virtual void beginStep() {}               // frame step 4, before the fixed updates of a step
  virtual void simulate(float /*step*/) {}  // frame step 4, after the fixed updates of a step
  virtual void deliverContacts() {}         // frame step 4, after simulate
  virtual void animate(float /*dt*/) {}     // frame step 7
  virtual void render() {}                  // frame step 9, before the after-render hooks
  virtual void endFrame() {}                // frame step 10, after destructions
};

}  // namespace mc
