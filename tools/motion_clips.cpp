/*
 * Collects the clips of the robot, dragon, enemies and morph model into one list, in that order.
 */
#include "motion_clips.h"

#include "motion_clips_internal.h"

namespace mc::motion {

std::vector<std::pair<std::string, std::string>> allClips(const std::string& assetsDir) {
  Clips out;
  robotClips(assetsDir, out);
  dragonClips(assetsDir, out);
  enemyClips(assetsDir, out);
  morphClips(assetsDir, out);
  return out;
}

}  // namespace mc::motion
