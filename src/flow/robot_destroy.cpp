#include "flow/robot_destroy.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/ui/label.h"

namespace mc {

int32_t RobotDestroy::robotscore = 0;

MC_REFLECT(RobotDestroy) {
  t.staticField("robotscore", &RobotDestroy::robotscore)
      .method("robotfunc", &RobotDestroy::robotfunc);
}

void RobotDestroy::awake() {
  label_ = getComponent<Label>();
}

void RobotDestroy::start() {
  invokeRepeating("robotfunc", 1, 1);
}

// The label is written before the clamp, so a surplus kill can show once as a negative count.
void RobotDestroy::robotfunc() {
  if (label_) label_->setText("Robots Destroyed: " + std::to_string(robotscore));
  if (robotscore <= 0) robotscore = 0;
}

void RobotDestroy::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!object().getComponent<Label>()) ctx.error(path, "expected a Label on the same object");
}

}  // namespace mc
