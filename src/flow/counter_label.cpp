/*
 * Writes a count owned elsewhere to a label and brings it back to zero when it has dropped below.
 */
#include "flow/counter_label.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/ui/label.h"

namespace mc {

void CounterLabel::awake() {
  label_ = getComponent<Label>();
}

void CounterLabel::refresh() {
  if (label_) label_->setText(std::string(caption_) + ": " + std::to_string(count_));
  // Changes the shared count itself, even without a label: at -1 the text shows -1, and the next
  // refresh shows 0.
  if (count_ <= 0) count_ = 0;
}

void CounterLabel::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!object().getComponent<Label>()) ctx.error(path, "expected a Label on the same object");
}

}  // namespace mc
