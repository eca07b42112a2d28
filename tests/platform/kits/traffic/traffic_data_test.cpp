/*
 * Feeds small JSON scene texts to loadObjectsText and compares the first error it returns with an
 * expected message. A table holds the rejected scenes, and one accepted scene at the end shows
 * that the same component types load without errors when their data is valid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kits/traffic/traffic_scene.h"
#include "support/scene_text.h"

namespace mc::test {
namespace {

using TrafficData = TrafficScene;

// Loops the cars cannot drive and cars that cannot be bodies are refused at load, with the
// file, the path and what was expected.
TEST_F(TrafficData, BadLoopsAndCarsAreRejectedAtLoad) {
  const struct {
    const char* name;
    std::string objects;
    std::string error;
  } cases[] = {
      {"a loop of one point",
       R"([{"components": [{"type": "TrafficLoop", "fields": {"points": [[0, 0, 0]]}}]}])",
       "city.json: objects[0].components[0].fields.points: expected at least two waypoints, "
       "found 1"},
      {"a loop without points", R"([{"components": [{"type": "TrafficLoop"}]}])",
       "city.json: objects[0].components[0].fields.points: expected at least two waypoints, "
       "found 0"},
      {"a loop of one place twice",
       R"([{"components": [{"type": "TrafficLoop", "fields": {"points": [[1, 0, 1], [1, 0, 1]]}}]}])",
       "city.json: objects[0].components[0].fields.points: expected at least two distinct "
       "waypoints"},
      {"a kit car without a body",
       R"([{"components": [{"type": "BoxCollider"}, {"type": "TrafficCar"}]}])",
       "city.json: objects[0].components[1]: expected a RigidBody on the traffic car's object"},
      {"a manager with a car template that is no kit car",
       R"([{"components": [{"type": "TrafficLoop", "fields": {"points": [[0, 0, 0], [0, 0, 9]]}},
           {"type": "TrafficManager", "fields": {"carTemplates": ["Crate"], "loops": ["l"]}}],
           "id": "l"}])",
       "city.json: objects[0].components[1].fields.carTemplates[0]: expected a template with a "
       "TrafficCar and a RigidBody, found Crate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One world serves the whole table and already holds the fixture's ground, yet the expected
    // paths still begin at objects[0]: the index counts within the loaded text, not within the
    // world.
    const std::vector<std::string> errors = loadObjectsText(*world, "city.json", c.objects);
    ASSERT_FALSE(errors.empty());
    // Only the start of the message is compared, so more text may follow the expected part. A
    // message shorter than expected still fails, because substr then returns all of it.
    EXPECT_EQ(errors[0].substr(0, c.error.size()), c.error);
  }
  // The accepted car has a RigidBody but names no loop, so a missing loop is no load error.
  EXPECT_TRUE(loadObjectsText(*world, "city.json",
                              R"([{"components": [{"type": "RigidBody"}, {"type": "TrafficCar"}]},
                                  {"components": [{"type": "TrafficLoop",
                                    "fields": {"points": [[0, 0, 0], [0, 0, 9]]}}]}])")
                  .empty());
}

}  // namespace
}  // namespace mc::test
