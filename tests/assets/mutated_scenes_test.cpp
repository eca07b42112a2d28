// The shipped scenes, mutated at random, are either rejected with a message or run without
// crashing: the loader is the only guard game code relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace mc {
namespace {

using nlohmann::json;

// Collects pointers to every value of the document, so one can be picked at random.
void collect(json& j, std::vector<json*>& out) {
  // The value itself goes in before its children, so the root can be picked too and the whole
  // document replaced. The pointers hold only until the document is next changed.
  out.push_back(&j);
  if (j.is_object() || j.is_array())
    for (auto& child : j) collect(child, out);
}

void mutate(json& doc, Random& random) {
  std::vector<json*> values;
  // Collected afresh for each mutation, because the one before may have erased or replaced values
  // that old pointers refer to.
  collect(doc, values);
  // The upper bound of range is exclusive, so the index stays inside the list and the switch below
  // gets 0 to 6.
  json& v = *values[random.range(0, static_cast<int>(values.size()))];
  switch (random.range(0, 7)) {
    case 0:
      v = nullptr;
      break;
    case 1:
      v = random.range(-3, 40);
      break;
    case 2:
      v = "x";
      break;
    case 3:
      v = json::array();
      break;
    case 4:
      v = json::object();
      break;
    case 5:
      // On a value that is not a filled array this does nothing, so a round can leave the document
      // as it was.
      if (v.is_array() && !v.empty())
        v.erase(v.begin() + random.range(0, static_cast<int>(v.size())));
      break;
    case 6:
      // Objects keep their keys sorted, so this removes the alphabetically first one, such as
      // "active" ahead of "name".
      if (v.is_object() && !v.empty()) v.erase(v.begin());
      break;
  }
}

TEST(MutatedScenes, AreRejectedOrRunWithoutCrashing) {
  const std::string assets = MECHCITY_ASSETS_DIR;
  // The fixed seed repeats the same draws in each run, though the order in which the directory
  // lists the scenes is not specified.
  Random random(1234);
  int rejected = 0, ran = 0;
  for (const auto& entry : std::filesystem::directory_iterator(assets + "/scenes")) {
    std::ifstream in(entry.path());
    const json original = json::parse(in);
    for (int round = 0; round < 200; ++round) {
      json doc = original;
      // The count is drawn once, giving one to three mutations on top of each other.
      for (int m = 0, n = random.range(1, 4); m < n; ++m) mutate(doc, random);
      WorldSettings settings;
      settings.assetsDir = assets;
      World world(settings);
      ASSERT_TRUE(world.scenes().readBuildList());
      ObjectReader reader(world, entry.path().string());
      // The checks run in this order because indexing a non-object by key throws, and indexing a
      // missing key would insert it.
      if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
        for (size_t i = 0; i < doc["objects"].size(); ++i)
          reader.readObject(doc["objects"][i], "objects[" + std::to_string(i) + "]");
        reader.resolveFields();
      } else {
        reader.error("objects", "expected an array");
      }
      if (reader.failed()) {
        ++rejected;
        for (const std::string& e : reader.errors()) EXPECT_FALSE(e.empty());
        continue;
      }
      ++ran;
      world.commit(reader.takeObjects());
      // 240 frames of 1/30 s make 8 simulated seconds.
      for (int f = 0; f < 240; ++f) world.frame(1.0f / 30);
    }
  }
  // Both outcomes must occur, or the test would prove only half of its claim.
  EXPECT_GT(rejected, 0);
  EXPECT_GT(ran, 0);
}

}  // namespace
}  // namespace mc
