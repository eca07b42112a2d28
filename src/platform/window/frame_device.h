#pragma once

namespace mc {

class World;

// A device that takes part in every frame of a run with a display (the desktop window). Runs
// without one are headless; nothing here needs a window library.
class FrameDevice {
 public:
  virtual ~FrameDevice() = default;
  // Once, right after the world is made and before the first scene loads.
  virtual void attach(World& world) = 0;
  // Before each frame: takes the device's events (a closed window asks the application to
  // quit). False while the engine is paused (the window lost focus): the caller runs no frame.
  virtual bool beginFrame() = 0;
  // The real time since the previous frame (seconds), for runs paced by the clock.
  virtual float clockDeltaTime() = 0;
  // After each frame: draws the UI over the rendered scene and shows the image.
  virtual void endFrame() = 0;
  // Once, before the world goes away.
  virtual void detach() = 0;
};

}  // namespace mc
