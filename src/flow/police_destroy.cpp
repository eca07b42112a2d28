#include "flow/police_destroy.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/ui/label.h"

namespace mc {

int32_t PoliceDestroy::policescore = 0;

MC_REFLECT(PoliceDestroy) {
  t.staticField("policescore", &PoliceDestroy::policescore)
      .method("policefunc", &PoliceDestroy::policefunc);
}

void PoliceDestroy::awake() {
  label_ = getComponent<Label>();
}

void PoliceDestroy::start() {
  invokeRepeating("policefunc", 1, 1);
}

// The label is written before the clamp, so a surplus kill can show once as a negative count.
void PoliceDestroy::policefunc() {
  if (label_) label_->setText("Police Killed: " + std::to_string(policescore));
  if (policescore <= 0) policescore = 0;
}

void PoliceDestroy::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!object().getComponent<Label>()) ctx.error(path, "expected a Label on the same object");
}

}  // namespace mc
