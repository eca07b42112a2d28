#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mc::motion {

// Every clip of the game: its file name under assets/animations (without ".json") and the
// file's text, made from the models' templates under `assetsDir`.
std::vector<std::pair<std::string, std::string>> allClips(const std::string& assetsDir);

}  // namespace mc::motion
