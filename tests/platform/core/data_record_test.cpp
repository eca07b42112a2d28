/*
 * Reads components from scene JSON whose fields are records, arrays of records and named data
 * assets, and checks the values, the error texts and what copying does to them. Waypoint is held
 * by value inside Patrol, while Ability is reached through a DataAsset that components share. The
 * Records fixture wraps given field text in a small scene, reads and resolves it, and commits the
 * objects to the world only when the reader reports no failure. The remaining checks call the
 * field and record codecs directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/data_asset.h"
#include "platform/core/object_reader.h"
#include "platform/core/record.h"
#include "platform/core/reflect.h"
#include "support/test_world.h"

namespace mc::test {

// A stop on a patrol route: where to go and how long to wait there.
struct Waypoint {
  MC_RECORD(Waypoint);
  Ref<Object> target;
  float wait = 1;
  std::vector<int> tags;
};

MC_REFLECT_RECORD(Waypoint) {
  r.field("target", &Waypoint::target)
      .field("wait", &Waypoint::wait)
      .field("tags", &Waypoint::tags);
}

// A shared ability, read from assets/abilities/NAME.json.
struct Ability {
  MC_RECORD(Ability);
  static constexpr const char* kAssetFolder = "abilities";
  std::string title;
  float cooldown = 1;
  int damage = 10;
};

MC_REFLECT_RECORD(Ability) {
  r.field("title", &Ability::title)
      .field("cooldown", &Ability::cooldown)
      .field("damage", &Ability::damage);
}

class Patrol : public Component {
  MC_COMPONENT(Patrol)
 public:
  Waypoint home;
  std::vector<Waypoint> route;
  DataAsset<Ability> ability;
};

MC_REFLECT(Patrol) {
  t.field("home", &Patrol::home).field("route", &Patrol::route).field("ability", &Patrol::ability);
}

namespace {

class Records : public WorldTest {
 protected:
  // Reads a root "guard" with children "a" and "b", its Patrol taking `fields`.
  Object* read(const std::string& fields, std::vector<std::string>* errors = nullptr) {
    // The fields text is spliced in as raw JSON, so it has to be a complete object such as
    // {"ability": "Punch"}. "outside" is a second root, which gives the tests a target that is not
    // part of the guard's tree.
    const auto j = nlohmann::json::parse(R"({"objects": [
      {"id": "outside", "name": "outside"},
      {"id": "guard", "name": "guard", "children": [
        {"id": "a", "name": "a"}, {"id": "b", "name": "b"}],
       "components": [{"type": "Patrol", "fields": )" +
                                         fields + "}]}]}");
    ObjectReader reader(*world, "guard.json");
    for (size_t i = 0; i < j["objects"].size(); ++i)
      reader.readObject(j["objects"][i], "objects[" + std::to_string(i) + "]");
    // References are resolved after both roots have been read, so a field of the guard can name
    // its own children or the guard itself.
    reader.resolveFields();
    // The errors are copied out before the early return, so a caller that gets null still learns
    // why.
    if (errors) *errors = reader.errors();
    if (reader.failed()) return nullptr;
    // The objects are handed to the world here, and the lookup by name on the next line depends on
    // that.
    world->commit(reader.takeObjects());
    return world->find("guard");
  }
};

TEST_F(Records, RecordsAndArraysOfRecordsReadFromData) {
  Object* guard = read(R"({"home": {"target": "outside"},
    "route": [{"target": "a", "wait": 2, "tags": [1, 2]}, {"target": "b"}]})");
  ASSERT_TRUE(guard);
  const Patrol& p = *guard->getComponent<Patrol>();
  EXPECT_EQ(p.home.target.get(), world->find("outside"));
  EXPECT_FLOAT_EQ(p.home.wait, 1) << "unset keys keep their defaults";
  ASSERT_EQ(p.route.size(), 2u);
  EXPECT_EQ(p.route[0].target.get(), world->find("guard/a"));
  EXPECT_FLOAT_EQ(p.route[0].wait, 2);
  EXPECT_EQ(p.route[0].tags, (std::vector<int>{1, 2}));
  EXPECT_EQ(p.route[1].target.get(), world->find("guard/b"));
  // The formatted text must compare equal to the field it came from, which covers nested
  // references, numbers and the inner tags array in one round trip.
  const FieldInfo& route = *Patrol::staticType().field("route");
  EXPECT_TRUE(route.equals(&p, route.format(&p), *world)) << route.format(&p);
}

TEST_F(Records, BadRecordsAreRejectedWithTheirPath) {
  const char* cases[][2] = {
      {R"({"home": {"wait": "long"}})", "fields.home.wait: expected a number"},
      {R"({"home": {"speed": 1}})", "fields.home.speed: expected one of target, wait, tags"},
      {R"({"route": [{"target": "a"}, 5]})", "fields.route[1]: expected an object of target"},
      {R"({"route": [{"target": "nobody"}]})", "fields.route[0].target:"},
  };
  // Each row pairs a fields object with a piece of the message it must cause. Only the first error
  // is searched, so the wrong key, index or type has to be reported ahead of anything that follows
  // from it.
  for (auto [fields, message] : cases) {
    SCOPED_TRACE(fields);
    std::vector<std::string> errors;
    EXPECT_FALSE(read(fields, &errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(message), std::string::npos) << errors.front();
  }
}

TEST_F(Records, ATextFieldReadsBackAsTheSameText) {
  // Apart from "Punch", these titles are empty or would read as a JSON number, boolean, null or
  // array. A text field has to bring them back as text.
  for (const char* title : {"Punch", "5", "true", "null", "[1]", ""}) {
    SCOPED_TRACE(title);
    Ability a;
    a.title = title;
    const std::string text = FieldCodec<Ability>::format(a);
    Ability back;
    // The target starts with a title that no case uses. Without it the empty title would match the
    // default, and a parse that wrote nothing would pass.
    back.title = "other";
    ASSERT_TRUE(FieldCodec<Ability>::parse(text, back, *world)) << text;
    EXPECT_EQ(back.title, title);
    EXPECT_TRUE(FieldCodec<Ability>::equals(a, text, *world));
  }
}

TEST_F(Records, ACopyRemapsReferencesInsideRecordsIntoTheCopy) {
  Object* guard = read(R"({"home": {"target": "outside"},
    "route": [{"target": "a"}, {"target": "b"}, {"target": "guard"}]})");
  ASSERT_TRUE(guard);
  Object& copy = world->instantiate(*guard);
  const Patrol& p = *copy.getComponent<Patrol>();
  EXPECT_EQ(p.route[0].target.get(), &copy.transform().child(0).object());
  EXPECT_EQ(p.route[1].target.get(), &copy.transform().child(1).object());
  EXPECT_EQ(p.route[2].target.get(), &copy);
  EXPECT_EQ(p.home.target.get(), world->find("outside")) << "a reference out of the tree stays";
}

TEST_F(Records, ComponentsNamingADataAssetShareOneRecord) {
  Object* guard = read(R"({"ability": "Punch"})");
  ASSERT_TRUE(guard);
  const Patrol& p = *guard->getComponent<Patrol>();
  ASSERT_TRUE(p.ability);
  EXPECT_EQ(p.ability->title, "Punch");
  EXPECT_FLOAT_EQ(p.ability->cooldown, 0.8f);
  EXPECT_EQ(p.ability->damage, 10) << "unset in the file: the default";
  Object& copy = world->instantiate(*guard);
  EXPECT_EQ(copy.getComponent<Patrol>()->ability.get(), p.ability.get());
  Patrol& other = world->createObject("other").addComponent<Patrol>();
  // Here the field is parsed directly, without a reader, and takes the bare asset name without
  // JSON quotes. Formatting gives the same bare name back.
  ASSERT_TRUE(Patrol::staticType().field("ability")->parse(&other, "Punch", *world));
  EXPECT_EQ(other.ability.get(), p.ability.get()) << "read once per world";
  EXPECT_EQ(Patrol::staticType().field("ability")->format(&other), "Punch");
}

TEST_F(Records, AMissingOrBadDataAssetRejectsTheScene) {
  const char* cases[][2] = {
      {R"({"ability": "Kick"})", "fields.ability: expected the name of a data asset"},
      {R"({"ability": "Broken"})", "abilities/Broken.json: (root).damage: expected a 32-bit"},
      {R"({"ability": "../Punch"})", "expected a data asset name"},
      {R"({"ability": 3})", "fields.ability: expected the name of a data asset"},
  };
  for (auto [fields, message] : cases) {
    SCOPED_TRACE(fields);
    std::vector<std::string> errors;
    EXPECT_FALSE(read(fields, &errors));
    // All errors are joined before the search, since the expected text may stand in any of them.
    // The "Broken" row, for instance, expects a message that carries the asset file's own path.
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find(message), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace mc::test
