/*
 * Registers a vehicle form's references by name, so that each entry of the form list is a record
 * of its own.
 */
#include "player/transformed.h"

#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "platform/render/camera.h"

namespace mc {

MC_REFLECT_RECORD(Transformed) {
  r.noun("a vehicle form")
      .field("Controls", &Transformed::Controls)
      .field("Cam", &Transformed::Cam)
      .field("TransformedObj", &Transformed::TransformedObj)
      .field("Pivot", &Transformed::Pivot);
}

}  // namespace mc
