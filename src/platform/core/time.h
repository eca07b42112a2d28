#pragma once

#include <cstdint>

namespace mc {

// The world's clocks. Inside a physics step deltaTime reads as the fixed step.
struct Time {
  float timeScale = 1;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  double time = 0;          // scaled time since start
  double unscaledTime = 0;  // real time since start (fixed frame times when headless)
  double fixedTime = 0;     // advances by fixedDeltaTime per physics step
  int64_t frameCount = 0;
  bool inFixedStep = false;
  bool inFrame = false;  // between frames, "this frame" means the next one to run

  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
};

}  // namespace mc
