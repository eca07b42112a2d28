/*
 * Passes a click on the close button to the world's ad network, if any, naming the ad by adId.
 */
#include "platform/services/ad_view.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/services/ad_network.h"

namespace mc {

MC_REFLECT(AdView) {
  t.field("adId", &AdView::adId).method("close", &AdView::close);
}

void AdView::close() {
  if (AdNetwork* network = world().findSystem<AdNetwork>()) network->closeFullScreen(adId);
}

}  // namespace mc
