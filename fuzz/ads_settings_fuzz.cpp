// The ad network's ads.json from any bytes, read when the network starts.
#include "fuzz_support.h"
#include "platform/core/world.h"
#include "platform/services/ad_network.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mc::fuzz::writeInput(std::string("ads/") + mc::AdNetwork::kSettingsFile, data, size);
  mc::World world(mc::WorldSettings{MECHCITY_ASSETS, mc::fuzz::scratch() + "/ads", 0, false});
  mc::AdNetwork::of(world);
  return 0;
}
