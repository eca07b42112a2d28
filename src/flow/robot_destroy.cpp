/*
 * Gives the robot counter its storage and schedules robotfunc by its registered name, first after
 * one second.
 */
#include "flow/robot_destroy.h"

#include "platform/core/reflect.h"

namespace mc {

int32_t RobotDestroy::robotscore = 0;

MC_REFLECT(RobotDestroy) {
  t.staticField("robotscore", &RobotDestroy::robotscore)
      .method("robotfunc", &RobotDestroy::robotfunc);
}

void RobotDestroy::start() {
  invokeRepeating("robotfunc", 1, 1);
}

}  // namespace mc
