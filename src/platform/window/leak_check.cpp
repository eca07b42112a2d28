#include "platform/window/leak_check.h"

#if defined(__SANITIZE_ADDRESS__)
#define MC_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MC_LEAK_CHECK 1
#endif
#endif

#ifdef MC_LEAK_CHECK
#include <dlfcn.h>
#include <link.h>
#endif

namespace mc {

void keepLibrariesForLeakCheck() {
#ifdef MC_LEAK_CHECK
  // Opening a loaded library again with RTLD_NODELETE pins it; RTLD_NOLOAD loads nothing new.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name)
          dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace mc
