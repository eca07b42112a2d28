// A settings file from the input: read by a run, saved, and read by the next run, which must
// find the same settings and nothing to complain about.
#include <cstdlib>
#include <filesystem>

#include "fuzz_support.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/settings/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(mc::fuzz::scratch()) / "settings";
  std::error_code ec;
  fs::remove_all(dir, ec);
  mc::fuzz::writeInput("settings/settings.json", data, size);
  mc::WorldSettings ws;
  ws.dataDir = dir.string();
  mc::GameSettings first;
  {
    mc::World world(ws);
    mc::SettingsStore& store = mc::SettingsStore::of(world);
    first = store.get();
    for (const auto& [button, key] : first.keys)
      if (!mc::GameSettings::canBind(key)) std::abort();
    store.set(first);
  }
  mc::World again(ws);
  if (mc::SettingsStore::of(again).get() != first) std::abort();
  if (!again.log().lines().empty()) std::abort();
  return 0;
}
