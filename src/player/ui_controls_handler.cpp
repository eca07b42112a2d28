#include "player/ui_controls_handler.h"

#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(UIControlsHandler) {
  (void)t;
}

}  // namespace mc
