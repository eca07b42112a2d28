#pragma once

namespace mc {

// Under AddressSanitizer: keeps every library loaded so far (the GL driver, D-Bus) loaded until
// the process ends. The leak check runs at exit, after SDL has unloaded them, and could name
// neither their allocations nor a suppression for them (tests/lsan.supp). Does nothing in other
// builds.
void keepLibrariesForLeakCheck();

}  // namespace mc
