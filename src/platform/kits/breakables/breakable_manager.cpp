/*
 * Calls Repair on each Breakable the world search returns, whole or broken, and registers ResetAll
 * for calls by name.
 */
#include "platform/kits/breakables/breakable_manager.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/kits/breakables/breakable.h"

namespace mc {

MC_REFLECT(BreakableManager) {
  t.method("ResetAll", &BreakableManager::ResetAll);
}

void BreakableManager::ResetAll() {
  for (Breakable* b : world().findObjectsOfType<Breakable>(true)) b->Repair();
}

}  // namespace mc
