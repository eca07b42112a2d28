// A store file from the input: opened, saved and opened again, the store must be the same.
#include <cstdlib>
#include <filesystem>
#include <map>

#include "fuzz_support.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(mc::fuzz::scratch()) / "prefs";
  std::error_code ec;
  fs::remove_all(dir, ec);
  const std::string file = mc::fuzz::writeInput("prefs/prefs.json", data, size);
  mc::Log log;
  std::map<std::string, int32_t, std::less<>> first;
  {
    mc::PreferenceStore store(log);
    store.open(file);
    first = store.values();
    if (!store.save()) return 0;
  }
  mc::PreferenceStore again(log);
  again.open(file);
  if (again.values() != first) std::abort();
  return 0;
}
