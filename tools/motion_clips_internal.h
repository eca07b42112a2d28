/*
 * Declares the builders that allClips calls in turn, each given the assets directory and the one
 * list that collects the clips.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "motion_rig.h"

namespace mc::motion {

using Clips = std::vector<std::pair<std::string, std::string>>;

void robotClips(const std::string& assets, Clips& out);
void dragonClips(const std::string& assets, Clips& out);
void enemyClips(const std::string& assets, Clips& out);
void morphClips(const std::string& assets, Clips& out);

}  // namespace mc::motion
