/*
 * Registers PoliceCarAI with reflection and exposes no fields or methods.
 */
#include "enemies/police_car_ai.h"

#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(PoliceCarAI) {}

}  // namespace mc
