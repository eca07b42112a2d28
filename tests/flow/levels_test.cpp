/*
 * Covers how Levels turns an entry of the level table into a running mission, and how that mission
 * ends. The build helper fills a table and activates the Levels object, which sets up the
 * counters, labels, statement and countdown. The tests then lower the static counters by hand, as
 * kills would, and let time run until a success or failure is decided. Counters hold what is still
 * to be destroyed, so 0 or less means a target is met. The last test feeds faulty tables to the
 * object reader instead and compares the error texts.
 */
#include "flow/levels.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "flow/levels_scene.h"
#include "platform/core/object_reader.h"

namespace mc::test {

namespace {

// One table entry with the statement and the visible labels it must produce. The name becomes part
// of the test's name.
struct SetUpCase {
  const char* name;
  mc::Level entry;
  const char* statement;
  bool timerShown, carsShown, robotsShown, policeShown;
};

class LevelsSetUp : public LevelsScene, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(LevelsSetUp, ArmsCountersShowsOnlyTheTargetsLabelsAndWritesTheStatement) {
  const SetUpCase& c = GetParam();
  // Must come before build, which activates Levels and so runs the set-up that has to overwrite
  // these values.
  ScoreScript::DeadTrafficCarCount = 2;  // left over from an earlier level
  RobotDestroy::robotscore = -3;
  PoliceDestroy::policescore = 1;
  Levels& levels = build({c.entry});

  EXPECT_EQ(statement->text, c.statement);
  EXPECT_EQ(timerObj->activeSelf(), c.timerShown);
  EXPECT_EQ(cars->object().activeSelf(), c.carsShown);
  EXPECT_EQ(robots->object().activeSelf(), c.robotsShown);
  EXPECT_EQ(police->object().activeSelf(), c.policeShown);
  // A level counts as timed only with a target time above 0; -10 gives an untimed level with its
  // countdown at 0.
  EXPECT_EQ(levels.isTimed(), c.entry.TargetTime > 0);
  EXPECT_FLOAT_EQ(timer->currenttime, c.entry.TargetTime > 0 ? c.entry.TargetTime : 0);
  EXPECT_EQ(levels.m_Timer.get(), timer);
  // Targets of 0 or less arm their counter at 0, never at a leftover.
  EXPECT_EQ(ScoreScript::DeadTrafficCarCount, std::max(c.entry.TargetTrafficCarsKills, 0));
  // For the entry with 2 robots the leftover -3 becomes 2, and for entries without robots it
  // becomes 0.
  EXPECT_EQ(RobotDestroy::robotscore, std::max(c.entry.TargetRobotKills, 0));
  EXPECT_EQ(PoliceDestroy::policescore, std::max(c.entry.TargetPoliceKills, 0));
}

// The arguments of entry are cars, police, robots and time, while the statement lists time, cars,
// robots and police. So entry(4, 1, 2, 0.25f) reads 0.25 seconds, 4 cars, 2 robots, 1 police.
// Whole times print without decimals or exponent, targets of 0 or less get no line, and free mode
// leaves the text untouched.
INSTANTIATE_TEST_SUITE_P(
    Entries, LevelsSetUp,
    ::testing::Values(
        SetUpCase{"TimeCarsPolice", entry(5, 3, 0, 60),
                  "Survive for 60 seconds\nDestroy 5 Traffic Cars\nDestroy 3 Police Men\n", true,
                  true, false, true},
        SetUpCase{"FractionalTime", entry(0, 0, 0, 45.5f), "Survive for 45.5 seconds\n", true,
                  false, false, false},
        SetUpCase{"LargeWholeTime", entry(0, 0, 0, 100000), "Survive for 100000 seconds\n", true,
                  false, false, false},
        SetUpCase{"RobotsOnly", entry(0, 0, 2, 0), "Destroy 2 Robots\n", false, false, true, false},
        SetUpCase{"AllTargets", entry(4, 1, 2, 0.25f),
                  "Survive for 0.25 seconds\nDestroy 4 Traffic Cars\nDestroy 2 Robots\n"
                  "Destroy 1 Police Men\n",
                  true, true, true, true},
        SetUpCase{"NegativeTargetsAreNone", entry(-1, -5, 0, -10), "", false, false, false, false},
        SetUpCase{"FreeModeKeepsTheSceneText", entry(0, 0, 0, 0, true), "scene text", false, false,
                  false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelsScene, AStoredLevelOutsideTheTablePlaysTheNearestEntryWithALogLine) {
  // Each entry asks for a different number of cars, so the armed counter tells which one was
  // chosen: stored level 3 is held to index 2, whose target is 3.
  const std::vector<mc::Level> table = {entry(1, 0, 0, 0), entry(2, 0, 0, 0), entry(3, 0, 0, 0)};
  build(table, 3);
  EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 3);
  EXPECT_TRUE(world->log().contains(
      "Levels: selected level 3 is not in the level table (3 entries), playing level 2"));
  // A negative index is raised to the first entry, and one inside the table stays as it is.
  EXPECT_EQ(Levels::entryIndex(-4, 3), 0);
  EXPECT_EQ(Levels::entryIndex(1, 3), 1);
}

TEST_F(LevelsScene, NextIsOfferedOnlyWhenAPlayableEntryFollows) {
  const std::vector<mc::Level> table = {entry(1, 0, 0, 0), entry(1, 0, 0, 0),
                                        entry(0, 0, 0, 0, true)};
  // From level 0 the next entry is playable. From level 1 the next is a free-mode entry, which
  // does not count, and level 2 has none after it. Level 9 is held to index 2 and gives the same
  // answer.
  for (auto [selected, offered] : {std::pair{0, true}, {1, false}, {2, false}, {9, false}}) {
    // Every case needs its own world, because build creates objects under the same names each
    // time.
    restart();
    build(table, selected);
    EXPECT_EQ(next->activeSelf(), offered) << "selected level " << selected;
  }
}

TEST_F(LevelsScene, AnEntryWithoutTargetsSucceedsOnItsFirstFrameOnce) {
  // With no targets every counter starts at 0 and there is no time to wait for, so the first frame
  // already meets the condition, before Play is pressed.
  build({entry(0, 0, 0, 0), entry(1, 0, 0, 0)});
  frames(1);
  EXPECT_TRUE(dialogs->checkSuccess);
  EXPECT_TRUE(dialogs->checkfail);
  EXPECT_TRUE(world->log().contains("in update success "));
  runFor(1);
  // The condition stays true on later frames, so a count of one shows that the decision is not
  // taken again.
  EXPECT_EQ(world->log().count("in update success "), 1);
  EXPECT_EQ(world->log().count("in update fail "), 0);
  EXPECT_TRUE(successPanel->activeSelf());
  EXPECT_EQ(ProgressKeys::get(*world, ProgressKeys::SelectedLevel), 1);
}

// The cars are done at once, but one police target keeps the level open for 3 s. An untimed level
// does not fail by waiting, and the last kill is noticed on the next frame.
TEST_F(LevelsScene, AnUntimedLevelIsDecidedWhenItsLastCounterReachesZero) {
  build({entry(2, 1, 0, 0)});
  pressPlay();
  ScoreScript::DeadTrafficCarCount -= 2;
  runFor(3);
  EXPECT_FALSE(dialogs->checkSuccess);
  PoliceDestroy::policescore -= 1;
  frames(1);
  EXPECT_TRUE(dialogs->checkSuccess);
  EXPECT_EQ(world->log().count("in update fail "), 0);
}

// Reaching the kill targets early does not end a timed level; the time-out decides it.
TEST_F(LevelsScene, ATimedLevelIsDecidedAtTheTimeOut) {
  // Destroying 4 of 4 cars must end in success, and 3 of 4 in failure.
  for (int destroyed : {4, 3}) {
    restart();
    build({entry(4, 0, 0, 30)});
    pressPlay();
    runFor(10);
    ScoreScript::DeadTrafficCarCount -= destroyed;
    // The countdown starts half a second after Play, so 30 s of play have used 29.5 s of it and
    // 0.5 s remains. The extra 0.6 s below takes it past the time-out.
    runFor(20);
    EXPECT_FALSE(dialogs->checkfail) << destroyed;
    EXPECT_GT(timer->currenttime, 0);
    runFor(0.6f);
    if (destroyed == 4) {
      EXPECT_TRUE(dialogs->checkSuccess);
      EXPECT_TRUE(world->log().contains("in update success "));
      // The remaining checks concern only the failure case.
      continue;
    }
    // The failure dialog follows two seconds after the decision.
    EXPECT_FALSE(dialogs->checkSuccess);
    EXPECT_TRUE(dialogs->checkfail);
    EXPECT_EQ(world->log().count("in update fail "), 1);
    // The decision fell about 0.1 s earlier, so this reaches 1.9 s after it, too soon for the
    // panel. Another 0.4 s gives 2.3 s, enough for the two-second delay and the short overlay
    // step.
    runFor(1.8f);
    EXPECT_FALSE(failedPanel->activeSelf());
    runFor(0.4f);
    EXPECT_TRUE(failedPanel->activeSelf());
    EXPECT_EQ(world->log().count("in update fail "), 1);
    EXPECT_EQ(world->log().count("Analytics: level_failed_Fail_0"), 1);
  }
}

TEST_F(LevelsScene, FreeModeNeverSucceedsNorFailsOnTime) {
  // A time is given so that the countdown really runs out: after 10 s of play it has counted 9.5 s
  // and stands near -4.5, yet nothing is decided.
  build({entry(0, 0, 0, 5, true)});
  pressPlay();
  runFor(10);
  EXPECT_LT(timer->currenttime, 0);
  EXPECT_FALSE(dialogs->checkfail);
  EXPECT_FALSE(world->log().contains("in update success "));
  EXPECT_FALSE(world->log().contains("in update fail "));
}

// A failure already requested (the robot's death) does not block a later success.
TEST_F(LevelsScene, ASuccessWinsOverAPendingFailure) {
  build({entry(1, 0, 0, 0)});
  pressPlay();
  // The failure is due at 5 s, but the last target is met at 1 s and the success stops time, so
  // the remaining wait does not run down.
  manager->OnFailAfter(5);
  runFor(1);
  ScoreScript::DeadTrafficCarCount = 0;
  runFor(6);
  EXPECT_TRUE(successPanel->activeSelf());
  EXPECT_FALSE(failedPanel->activeSelf());
}

// Each faulty table must give an error that names the file, the component and the exact field. The
// Levels object is read second and has one component, hence the shared prefix
// objects[1].components[0].fields.
TEST(LevelsData, ABadLevelTableIsRejectedWithItsPath) {
  World world;
  // A braced list of key and value pairs becomes a JSON object and other lists become arrays, so
  // each case is an array of entries. They cover an empty table, text for a number, a fraction in
  // the second entry, an unknown key and an entry that is no object.
  const std::pair<nlohmann::json, const char*> cases[] = {
      {nlohmann::json::array(), "Level: expected a level table of at least one entry"},
      {{{{"TargetTime", "60"}}}, "Level[0].TargetTime: expected a number of seconds, found \"60\""},
      {{{{"freemode", true}}, {{"TargetRobotKills", 1.5}}},
       "Level[1].TargetRobotKills: expected a 32-bit integer, found 1.5"},
      {{{{"TargetTrafficCarKills", 3}}},
       "Level[0].TargetTrafficCarKills: expected one of TargetTrafficCarsKills, "
       "TargetPoliceKills, TargetRobotKills, TargetTime, freemode"},
      {{7}, "Level[0]: expected an object of level targets, found 7"}};
  for (const auto& [table, error] : cases) {
    // One object stands in for every reference that Levels needs, which keeps the scene small.
    const nlohmann::json timer = {{"id", "t"}, {"components", {{{"type", "Timer"}}}}};
    const nlohmann::json levels = {{"components",
                                    {{{"type", "Levels"},
                                      {"fields",
                                       {{"TimerObj", "t"},
                                        {"TrafficCarKillsObj", "t"},
                                        {"RobotKillsObj", "t"},
                                        {"PoliceKillsObj", "t"},
                                        {"Statment", "t"},
                                        {"Level", table}}}}}}};
    ObjectReader reader(world, "Gameplay.json");
    reader.readObject(timer, "objects[0]");
    reader.readObject(levels, "objects[1]");
    // References are given by id, so they are resolved only after both objects have been read.
    reader.resolveFields();
    const std::string expected =
        std::string("Gameplay.json: objects[1].components[0].fields.") + error;
    // Searches the whole list, since the reader may report other errors beside the expected one.
    EXPECT_NE(std::find(reader.errors().begin(), reader.errors().end(), expected),
              reader.errors().end())
        << expected << "\nfirst error: " << (reader.errors().empty() ? "" : reader.errors()[0]);
  }
}

}  // namespace

}  // namespace mc::test
