#pragma once

namespace mc {

// The render target's size in pixels; screen points count from its lower-left corner.
struct Screen {
  int width = 1280;
  int height = 720;

  float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};

}  // namespace mc
