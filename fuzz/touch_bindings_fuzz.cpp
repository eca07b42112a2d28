// The desktop bindings of the touch kit from any bytes.
#include "fuzz_support.h"
#include "platform/input/touch_bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto bindings = mc::TouchBindings::load(mc::fuzz::writeInput("bindings.json", data, size), error);
  if (!bindings && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
