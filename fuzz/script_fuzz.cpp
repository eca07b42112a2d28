// The runner's script reader on any bytes.
#include "app/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto script = mc::readScript(mc::fuzz::writeInput("t.script", data, size), error);
  if (!script && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
