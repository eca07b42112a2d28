/*
 * Hands Detour objects back through their matching dtFree functions, here where the full Detour
 * types are included.
 */
#include "platform/navigation/detour_handles.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace mc {

void DetourDeleter::operator()(dtNavMesh* p) const {
  dtFreeNavMesh(p);
}
void DetourDeleter::operator()(dtNavMeshQuery* p) const {
  dtFreeNavMeshQuery(p);
}
void DetourDeleter::operator()(dtCrowd* p) const {
  dtFreeCrowd(p);
}

}  // namespace mc
