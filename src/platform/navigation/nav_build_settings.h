#pragma once

namespace mc {

// Recast parameters of one navigation mesh build, in metres and degrees.
struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
  // 0.3 m keeps a 400 m city in one tile of about 1.8 million cells.
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
};

}  // namespace mc
