#pragma once

#include <string>
#include <vector>

namespace mc {
class World;
}

namespace mc::test {

// Reads a JSON array of object descriptions, written as in a scene file, into the world as
// `file`; returns the load errors (nothing is added when there are any). Kept out of line so
// tests that only write scene text do not compile the JSON header.
std::vector<std::string> loadObjectsText(World& world, const std::string& file,
                                         const std::string& objectsJson);

}  // namespace mc::test
