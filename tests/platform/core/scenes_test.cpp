/*
 * Checks how scene and object descriptions in JSON become live objects, and how the world switches
 * from one scene to another. The scene tests load by index or name, at once, at the end of a frame
 * or in the background, and then look at the active scene and its objects. The reader tests skip
 * the scene manager and feed JSON to an ObjectReader, which first builds the objects and then
 * resolves their fields. Faults are collected as lines that give the file, the path within the
 * data and what was expected there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/object_reader.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_manager.h"
#include "platform/core/template_library.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "support/test_world.h"

namespace mc::test {

// Copies its template on its first frame.
class TemplateSpawner : public Component {
  MC_COMPONENT(TemplateSpawner)
 public:
  // Filled from scene data by template name; a name that can't be loaded is reported against this
  // field.
  TemplateRef prefab;
  // The height of 5 is what the scene switch test looks for on the copied crate.
  void start() { world().instantiate(prefab, Vector3(0, 5, 0), Quaternion::identity()); }
};

MC_REFLECT(TemplateSpawner) {
  t.field("prefab", &TemplateSpawner::prefab);
}

// An enum field with a gap, read by the generic enum codec.
enum class Lane { Left, Middle, Right = 5 };
class LanePicker : public Component {
  MC_COMPONENT(LanePicker)
 public:
  Lane lane = Lane::Left;
};

MC_REFLECT(LanePicker) {
  // The value is checked against the enumerators and not just a range: 5 is taken, while 3, which
  // lies in the gap, and -1 are refused.
  t.field("lane", &LanePicker::lane);
}

namespace {

class Scenes : public WorldTest {
 protected:
  void SetUp() override {
    // Scenes are found through the build list, so it has to be read before any load. A failure
    // here also keeps the test body from running.
    ASSERT_TRUE(world->scenes().readBuildList());
    // Each report replaces the one before, so errors holds the latest failed load only.
    world->scenes().onDataError = [this](const std::vector<std::string>& e) { errors = e; };
  }
  std::vector<std::string> errors;
};

TEST_F(Scenes, SceneDataSetsObjectsComponentsAndFields) {
  // loadNow switches before it returns, so the objects can be looked up without running a frame.
  ASSERT_TRUE(world->scenes().loadNow(0));
  EXPECT_EQ(world->scenes().activeScene().name, "First");
  Object* a = world->find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag(), "Player");
  EXPECT_EQ(a->layer(), 3);
  EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
  // Forward along x shows that the rotation in the data was applied. The tolerance allows for
  // rounding in the turn.
  EXPECT_NEAR(a->transform().forward().x, 1, 1e-5);
  Probe* p = a->getComponent<Probe>();
  EXPECT_EQ(p->counter, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hello");
  // The reference reaches B although B is inactive, so resolving it does not depend on the object
  // being active.
  ASSERT_TRUE(p->target);
  EXPECT_EQ(p->target->name(), "B");
  EXPECT_FALSE(p->target->activeSelf());
  ASSERT_TRUE(p->partner);
  EXPECT_FALSE(p->partner->enabled());
  EXPECT_EQ(entriesOf("B"), std::vector<std::string>{}) << "inactive: not awake yet";
}

TEST_F(Scenes, ButtonClickRunsItsBindings) {
  ASSERT_TRUE(world->scenes().loadNow(0));
  PointerEvents::of(*world).queueClick(*world->find("Button"));
  // A queued click is handled during a frame, so nothing has changed before this call.
  frames(1);
  // The scene sets the counter to 7 and the click's bindings add 5. The second click, on a button
  // that is not interactable, must leave it at 12.
  EXPECT_EQ(world->find("A")->getComponent<Probe>()->counter, 12);
  world->find("Button")->getComponent<Button>()->interactable = false;
  PointerEvents::of(*world).queueClick(*world->find("Button"));
  frames(1);
  EXPECT_EQ(world->find("A")->getComponent<Probe>()->counter, 12);
}

TEST_F(Scenes, LoadingReplacesAllButSurvivorsAtTheEndOfTheFrame) {
  ASSERT_TRUE(world->scenes().loadNow(0));
  // A Ref turns false once its object is destroyed, where a plain pointer would give no sign of
  // it.
  Ref<Object> a(world->find("A"));
  ASSERT_TRUE(world->scenes().loadScene("Second"));
  EXPECT_TRUE(a) << "the switch waits for the end of the frame";
  frames(1);
  EXPECT_FALSE(a);
  EXPECT_EQ(world->scenes().activeScene().buildIndex, 1);
  EXPECT_NE(world->find("Keeper"), nullptr);
  frames(1);  // the spawner starts and copies its template
  Object* crate = world->findWithTag("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->transform().position(), Vector3(0, 5, 0));
  // A reference inside a template is carried over to the copy's own parts: target is the Lid below
  // this crate, not the one in the template.
  EXPECT_EQ(crate->getComponent<Probe>()->target.get(), &crate->transform().find("Lid")->object());
}

TEST_F(Scenes, BackgroundLoadReportsRisingProgressAndSwitchesAtAFrameEnd) {
  ASSERT_TRUE(world->scenes().loadNow(0));
  // Stepped loads move on with the frames and not at the worker's own pace, so the test can reason
  // in frame counts.
  world->scenes().steppedLoads = true;
  auto load = world->scenes().loadSceneAsync(1);
  ASSERT_NE(load, nullptr);
  // The first reading is taken before any frame, and it must already be above 0.
  std::vector<float> seen{load->progress()};
  // The limit of 20 readings ends the loop if the load never finishes; the check after it then
  // fails.
  while (!load->isDone() && seen.size() < 20) {
    frames(1);
    seen.push_back(load->progress());
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_GT(seen.front(), 0.0f);
  // Equal neighbours pass too, so progress may pause between frames but never fall.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.size(), 3u) << "progress is seen over several frames";
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(world->scenes().activeScene().name, "Second");
}

TEST_F(Scenes, ADirectLoadCancelsABackgroundLoadInFlight) {
  ASSERT_TRUE(world->scenes().loadNow(0));
  world->scenes().steppedLoads = true;
  auto load = world->scenes().loadSceneAsync("Second");
  ASSERT_TRUE(world->scenes().loadScene("First"));
  // More than enough frames for a stepped load to finish if it were still running: ten bring one
  // to its waiting point in the test below.
  frames(12);
  EXPECT_EQ(world->scenes().activeScene().name, "First");
  // The two are the loadNow above and the direct load; a background switch would make three.
  EXPECT_EQ(world->scenes().loadCount(), 2) << "only the direct load switched";
  EXPECT_FALSE(load->isDone());
}

TEST_F(Scenes, ActivationWaitsWhileNotAllowed) {
  world->scenes().steppedLoads = true;
  auto load = world->scenes().loadSceneAsync("Second");
  // Set before the first frame runs, so the load can't switch before it sees the flag.
  load->allowSceneActivation = false;
  frames(10);
  EXPECT_FALSE(load->isDone());
  // Progress stops at 0.9 while activation is held back. The rest comes with the switch, which
  // takes a single frame once allowed.
  EXPECT_NEAR(load->progress(), 0.9f, 1e-6);
  load->allowSceneActivation = true;
  frames(1);
  EXPECT_TRUE(load->isDone());
}

// What a windowed run does: the worker reads and parses on its own while frames go on, and a
// load cancelled by a direct one is dropped while its worker may still be reading.
TEST_F(Scenes, FreeRunningBackgroundLoadsSwitchOrAreCancelled) {
  ASSERT_TRUE(world->scenes().loadNow(0));
  auto load = world->scenes().loadSceneAsync("Second");
  ASSERT_NE(load, nullptr);
  // Frames run faster than real time here, so each one sleeps 1 ms to give the worker time to
  // read. The bound of 5000 allows it at least 5 s and keeps a stuck load from hanging the test.
  for (int i = 0; i < 5000 && !load->isDone(); ++i) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(world->scenes().activeScene().name, "Second");
  // The handle stays usable after the cancel, and isDone must stay false: a dropped load never
  // counts as finished.
  auto cancelled = world->scenes().loadSceneAsync("First");
  ASSERT_TRUE(world->scenes().loadScene("Second"));
  frames(3);
  EXPECT_EQ(world->scenes().activeScene().name, "Second");
  EXPECT_FALSE(cancelled->isDone());
}

TEST_F(Scenes, UnknownScenesAreRefusedWithALogLine) {
  EXPECT_FALSE(world->scenes().loadScene(7));
  EXPECT_FALSE(world->scenes().loadScene("Nowhere"));
  EXPECT_TRUE(world->log().contains("Cannot load scene \"Nowhere\": not in the build list"));
}

TEST_F(Scenes, BadSceneDataIsRejectedAndTheOldSceneStays) {
  ASSERT_TRUE(world->scenes().loadNow(0));
  // The faulty data comes to light at the switch, not in this call, so the test runs a frame
  // before it looks at the errors.
  world->scenes().loadScene("Broken");
  frames(1);
  EXPECT_EQ(world->scenes().activeScene().name, "First");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], std::string(MECHCITY_TEST_DATA) +
                           "/assets/scenes/Broken.json: objects[0].components[0].fields.counter: "
                           "expected a 32-bit integer, found \"many\"");
}

TEST_F(Scenes, EnumFieldsTakeEveryEnumerator) {
  ObjectReader reader(*world, "t.json");
  auto j =
      nlohmann::json::parse(R"({"components": [{"type": "LanePicker", "fields": {"lane": 5}}]})");
  Object* o = reader.readObject(j, "objects[0]");
  // Comes after readObject, when all the objects exist, because a field may name an object further
  // down in the data.
  reader.resolveFields();
  // The message is built only if the check fails, so errors()[0] is never read from an empty list.
  ASSERT_FALSE(reader.failed()) << reader.errors()[0];
  EXPECT_EQ(o->getComponent<LanePicker>()->lane, Lane::Right);
}

TEST_F(Scenes, ObjectLayersAreNumbersOrLayerNames) {
  // "Ground" is a name for layer 9, and 31 is the highest layer allowed. A description without a
  // layer gives 0.
  const std::pair<const char*, int> cases[] = {{R"({"layer": 9})", 9},
                                               {R"({"layer": 31})", 31},
                                               {R"({"layer": "Ground"})", 9},
                                               {R"({"layer": "Default"})", 0},
                                               {R"({})", 0}};
  for (auto [data, expected] : cases) {
    SCOPED_TRACE(data);
    // A new reader for each case, so that an error in one can't make the next one fail.
    ObjectReader reader(*world, "t.json");
    Object* o = reader.readObject(nlohmann::json::parse(data), "objects[0]");
    reader.resolveFields();
    ASSERT_FALSE(reader.failed()) << reader.errors()[0];
    EXPECT_EQ(o->layer(), expected);
  }
}

TEST_F(Scenes, ErrorsStopAfterTwentyAndEachFieldIsReportedOnce) {
  nlohmann::json j = {{"components", nlohmann::json::array()}};
  for (int i = 0; i < 1000; ++i)
    j["components"].push_back({{"type", "Probe"}, {"fields", {{"counter", "many"}}}});
  j["components"].push_back({{"type", "Spawner"}, {"fields", {{"prefab", "Missing"}}}});
  ObjectReader reader(*world, "t.json");
  reader.readObject(j, "objects[0]");
  reader.resolveFields();
  ASSERT_EQ(reader.errors().size(), 21u);
  EXPECT_EQ(reader.errors().back(), "t.json: and 981 more errors");

  // A fresh reader with a single fault, because in the full list above a field reported twice
  // would not show.
  ObjectReader one(*world, "t.json");
  one.readObject(nlohmann::json::parse(
                     R"({"components": [{"type": "Spawner", "fields": {"prefab": "Missing"}}]})"),
                 "objects[0]");
  one.resolveFields();
  // Counts the lines that begin with this file's name, which leaves out a line about the template
  // file itself.
  EXPECT_EQ(std::count_if(one.errors().begin(), one.errors().end(),
                          [](const std::string& e) { return e.rfind("t.json: ", 0) == 0; }),
            1)
      << "one line for the field, beside the template file's own";
}

// One faulty description and the line it must produce, without the "t.json: " that the test puts
// in front.
struct BadData {
  const char* json;
  const char* error;
};

// Objects without an id answer to their name; an explicit id is what a reference means.
TEST_F(Scenes, ReferencesByNameResolveOnlyWhenOneObjectAnswers) {
  ObjectReader reader(*world, "t.json");
  nlohmann::json j = nlohmann::json::parse(R"({"children": [
      {"name": "Solo", "components": [{"type": "Probe", "fields": {"target": "Solo"}}]},
      {"id": "Twin", "name": "First", "components": [{"type": "Probe",
                                                      "fields": {"target": "Twin"}}]},
      {"name": "Twin"}, {"name": "Twin"}]})");
  // Three objects could answer to "Twin". The one with it as an explicit id wins over the two that
  // only have it as a name, so this is not reported as ambiguous.
  reader.readObject(j, "objects[0]");
  reader.resolveFields();
  ASSERT_FALSE(reader.failed()) << reader.errors()[0];
  auto objects = reader.takeObjects();
  // The list has the parent first and then its children in order: 1 is Solo and 2 is the object
  // with the id Twin, whose name is First.
  EXPECT_EQ(objects[1]->getComponent<Probe>()->target.get(), objects[1].get());
  EXPECT_EQ(objects[2]->getComponent<Probe>()->target->name(), "First");
}

class ObjectData : public Scenes, public ::testing::WithParamInterface<BadData> {};

TEST_P(ObjectData, MalformedDescriptionsAreReportedWithTheirPath) {
  ObjectReader reader(*world, "t.json");
  nlohmann::json j = nlohmann::json::parse(GetParam().json);
  reader.readObject(j, "objects[0]");
  reader.resolveFields();
  ASSERT_TRUE(reader.failed());
  // Looks for the line anywhere in the list, since one fault can leave other lines beside it, as a
  // missing template does.
  EXPECT_THAT(reader.errors(), ::testing::Contains(std::string("t.json: ") + GetParam().error));
}

// Some rows differ only in why a value is refused. "x2" exists but has no Probe, "ghost" doesn't
// exist, and "Twin" is the name of two objects, so both paths are listed. 18446744073709551615 is
// the largest unsigned 64-bit number and must not wrap into 32 bits. 1e39 fits a double but
// exceeds the largest float, about 3.4e38, so the range has to be checked before the value is
// narrowed.
INSTANTIATE_TEST_SUITE_P(
    Table, ObjectData,
    ::testing::Values(
        BadData{R"([1])", "objects[0]: expected an object description, found [1]"},
        BadData{R"({"nmae": "x"})",
                "objects[0].nmae: expected one of id, name, tag, layer, active, position, "
                "rotation, scale, surviveLoads, components, children"},
        BadData{R"({"position": [1, 2]})",
                "objects[0].position: expected an array of 3 numbers, found [1,2]"},
        BadData{R"({"layer": 40})", "objects[0].layer: expected a layer from 0 to 31"},
        BadData{R"({"layer": "Water"})",
                "objects[0].layer: expected a layer name from layers.json, found \"Water\""},
        BadData{R"({"layer": [9]})", "objects[0].layer: expected a 32-bit integer, found [9]"},
        BadData{R"({"components": [{"type": "Nope"}]})",
                "objects[0].components[0].type: expected the name of a component class, found "
                "\"Nope\""},
        BadData{R"({"components": [{"type": "Probe", "fields": {"speeed": 1}}]})",
                "objects[0].components[0].fields.speeed: expected a field of Probe"},
        BadData{R"({"components": [{"type": "Probe", "fields": {"target": "ghost"}}]})",
                "objects[0].components[0].fields.target: expected the id of an object in this "
                "file, found \"ghost\""},
        BadData{R"({"components": [{"type": "Probe", "fields": {"target": "Twin"}}],
                    "children": [{"name": "Twin"}, {"name": "Other"}, {"name": "Twin"}]})",
                "objects[0].components[0].fields.target: expected the id of one object in this "
                "file, found \"Twin\", the name of objects[0].children[0] and "
                "objects[0].children[2]"},
        BadData{R"({"id": "x", "components": [{"type": "Probe", "fields": {"partner": "x2"}}],
                    "children": [{"id": "x2"}]})",
                "objects[0].components[0].fields.partner: expected an object with a Probe "
                "component, found \"x2\""},
        BadData{R"({"components": [{"type": "TemplateSpawner", "fields": {"prefab": "Missing"}}]})",
                "objects[0].components[0].fields.prefab: expected a loadable template, found "
                "\"Missing\""},
        BadData{R"({"components": [{"type": "TemplateSpawner", "fields": {"prefab": "../x"}}]})",
                "objects[0].components[0].fields.prefab: expected a loadable template, found "
                "\"../x\""},
        BadData{
            R"({"components": [{"type": "Probe", "fields": {"counter": 18446744073709551615}}]})",
            "objects[0].components[0].fields.counter: expected a 32-bit integer, found "
            "18446744073709551615"},
        BadData{R"({"components": [{"type": "Probe", "fields": {"speed": 1e39}}]})",
                "objects[0].components[0].fields.speed: expected a number in the float range, "
                "found 1e+39"},
        BadData{R"({"position": [0, -1e39, 0]})",
                "objects[0].position: expected an array of 3 numbers, found [0,-1e+39,0]"},
        BadData{R"({"components": [{"type": "LanePicker", "fields": {"lane": 3}}]})",
                "objects[0].components[0].fields.lane: expected an integer enum value, found 3"},
        BadData{R"({"components": [{"type": "LanePicker", "fields": {"lane": -1}}]})",
                "objects[0].components[0].fields.lane: expected an integer enum value, found -1"},
        BadData{R"({"components": [{"type": "Button", "fields": {"onClick": [
                    {"target": null, "type": "Probe", "method": "Fly"}]}}]})",
                "objects[0].components[0].fields.onClick[0].method: expected a callable method "
                "of Probe, found \"Fly\""}),
    [](const ::testing::TestParamInfo<BadData>& info) {
      // Test names may not hold the characters found in JSON, so the row's index serves instead. A
      // row put in the middle renumbers those after it.
      return "case" + std::to_string(info.index);
    });

}  // namespace
}  // namespace mc::test
