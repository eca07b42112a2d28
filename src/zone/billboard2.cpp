/*
 * Copies the main camera's rotation onto the object late in each frame.
 */
#include "zone/billboard2.h"

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace mc::zone {

MC_REFLECT(Billboard2) {
  t.field("flipFacing", &Billboard2::flipFacing);
}

void Billboard2::start() {
  // Looked up only once; with no main camera at this point the object keeps its own rotation.
  if (Camera* cam = Camera::main(world())) camera_ = cam->object();
}

void Billboard2::lateUpdate() {
  if (const Object* cam = camera_.get()) transform().setRotation(cam->transform().rotation());
}

}  // namespace mc::zone
