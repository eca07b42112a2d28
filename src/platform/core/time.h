#pragma once

#include <cstdint>

namespace mc {

// The world's clocks. The running clocks are doubles advanced by the exact frame time, so a
// frame time of 1/50 s adds up to whole seconds; the per-frame values stay floats for game
// arithmetic. Inside a physics step deltaTime reads as the fixed step.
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
  // Due times closer than this to the clock count as reached: far below any frame time, far
  // above the rounding of a running sum of frame times.
  static constexpr double kDueTolerance = 1e-6;

  static bool reached(double now, double due) { return now >= due - kDueTolerance; }
  // A duration game code gives as a float, read as the decimal it was written as (0.2f is
  // 0.2000000029 as a double): repeated waits and rates then add up without drift.
  static double seconds(float value);
};

}  // namespace mc
