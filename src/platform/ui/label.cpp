/*
 * Registers the label's fields, and setText under the name SetText so that method bindings can
 * call it.
 */
#include "platform/ui/label.h"

#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(Label) {
  t.field("text", &Label::text)
      .field("color", &Label::color)
      .field("fontSize", &Label::fontSize)
      .field("alignment", &Label::alignment)
      .method("SetText", &Label::setText);
}

}  // namespace mc
