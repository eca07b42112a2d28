/*
 * Registers TempExlosionDemo for reflection, with no fields or methods.
 */
#include "enemies/temp_exlosion_demo.h"

#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(TempExlosionDemo) {}

}  // namespace mc
