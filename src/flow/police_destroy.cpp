/*
 * Defines the shared police counter, which Levels::awake() arms and Levels::update() tests, and
 * starts its label refresh.
 */
#include "flow/police_destroy.h"

#include "platform/core/reflect.h"

namespace mc {

int32_t PoliceDestroy::policescore = 0;

MC_REFLECT(PoliceDestroy) {
  t.staticField("policescore", &PoliceDestroy::policescore)
      .method("policefunc", &PoliceDestroy::policefunc);
}

void PoliceDestroy::start() {
  invokeRepeating("policefunc", 1, 1);
}

}  // namespace mc
