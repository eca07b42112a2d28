/*
 * Gives the traffic car counter its storage and schedules one label refresh, where the other two
 * counters repeat theirs.
 */
#include "flow/score_script.h"

#include "platform/core/reflect.h"

namespace mc {

int32_t ScoreScript::DeadTrafficCarCount = 0;

MC_REFLECT(ScoreScript) {
  t.staticField("DeadTrafficCarCount", &ScoreScript::DeadTrafficCarCount)
      .method("civiliancar", &ScoreScript::civiliancar);
}

void ScoreScript::start() {
  invoke("civiliancar", 1);
}

}  // namespace mc
