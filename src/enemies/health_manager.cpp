/*
 * Registers HealthManager with reflection and exposes no fields or methods.
 */
#include "enemies/health_manager.h"

#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(HealthManager) {}

}  // namespace mc
