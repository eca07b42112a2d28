#pragma once

#include <vector>

#include "flow/game_dialogs.h"
#include "flow/game_manager.h"
#include "flow/levels.h"
#include "flow/police_destroy.h"
#include "flow/robot_destroy.h"
#include "flow/score_script.h"
#include "flow/timer.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"
#include "progress/progress_keys.h"
#include "support/test_world.h"

namespace mc::test {

// A gameplay scene reduced to what the missions touch: the dialogs, the controller, the
// countdown, the three counter labels, the statement and Levels over a given table.
class LevelsScene : public WorldTest {
 protected:
  LevelsScene() {
    ScoreScript::DeadTrafficCarCount = 0;
    RobotDestroy::robotscore = 0;
    PoliceDestroy::policescore = 0;
  }

  // Set-up runs when the Levels object is first activated, after its fields are set.
  Levels& build(std::vector<mc::Level> table, int selected = 0) {
    ProgressKeys::set(*world, ProgressKeys::SelectedLevel, selected);
    Object& d = world->createObject("Dialogs");
    successPanel = &world->createObject("SuccessPanel");
    failedPanel = &world->createObject("FailedPanel");
    successPanel->setActive(false);
    failedPanel->setActive(false);
    dialogs = &d.addComponent<GameDialogs>();
    dialogs->successPanel = successPanel;
    dialogs->failedPanel = failedPanel;
    manager = &world->createObject("Manager").addComponent<GameManager>();

    timerObj = &world->createObject("Timer");
    timer = &timerObj->addComponent<Timer>();
    timer->playtimer = &timerObj->addComponent<Label>();
    cars = &holder("TrafficCarKills").addComponent<ScoreScript>();
    robots = &holder("RobotKills").addComponent<RobotDestroy>();
    police = &holder("PoliceKills").addComponent<PoliceDestroy>();
    statement = &world->createObject("Statement").addComponent<Label>();
    statement->text = "scene text";
    next = &world->createObject("NextButton");

    Object& o = world->createObject("Levels");
    o.setActive(false);
    Levels& levels = o.addComponent<Levels>();
    levels.TimerObj = timerObj;
    levels.TrafficCarKillsObj = &cars->object();
    levels.RobotKillsObj = &robots->object();
    levels.PoliceKillsObj = &police->object();
    levels.Level = std::move(table);
    levels.Statment = statement;
    levels.NextButton = next;
    o.setActive(true);
    return levels;
  }

  // A fresh world for the next case of a table.
  void restart() {
    world.reset();
    world = std::make_unique<World>();
  }

  // The level start stops time after 0.5 s; pressing Play runs it again.
  void pressPlay() {
    runFor(0.6f);
    manager->StartGame();
  }

  Object& holder(const char* name) {
    Object& o = world->createObject(name);
    o.addComponent<Label>();
    return o;
  }

  GameDialogs* dialogs = nullptr;
  GameManager* manager = nullptr;
  Object* successPanel = nullptr;
  Object* failedPanel = nullptr;
  Object* timerObj = nullptr;
  Timer* timer = nullptr;
  ScoreScript* cars = nullptr;
  RobotDestroy* robots = nullptr;
  PoliceDestroy* police = nullptr;
  Label* statement = nullptr;
  Object* next = nullptr;
};

inline mc::Level entry(int cars, int police, int robots, float time, bool free = false) {
  return mc::Level{cars, police, robots, time, free};
}

}  // namespace mc::test
