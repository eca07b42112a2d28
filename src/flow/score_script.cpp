#include "flow/score_script.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/ui/label.h"

namespace mc {

int32_t ScoreScript::DeadTrafficCarCount = 0;

MC_REFLECT(ScoreScript) {
  t.staticField("DeadTrafficCarCount", &ScoreScript::DeadTrafficCarCount)
      .method("civiliancar", &ScoreScript::civiliancar);
}

void ScoreScript::awake() {
  label_ = getComponent<Label>();
}

void ScoreScript::start() {
  invoke("civiliancar", 1);
}

// The label is written before the clamp, so a surplus kill can show once as a negative count.
void ScoreScript::civiliancar() {
  if (label_) label_->setText("Cars Destroyed: " + std::to_string(DeadTrafficCarCount));
  if (DeadTrafficCarCount <= 0) DeadTrafficCarCount = 0;
}

void ScoreScript::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!object().getComponent<Label>()) ctx.error(path, "expected a Label on the same object");
}

}  // namespace mc
