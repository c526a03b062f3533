// Leak-checking builds only: lets the GL driver make its one-time allocations before any plugin
// code runs.
#pragma once

namespace fxhost {

// Mesa's llvmpipe allocates a little at the first draw of a process and never frees it. Under
// LeakSanitizer that would be reported at exit, blamed on whichever plugin drew first. This draws
// one triangle with leak checking paused; in builds without AddressSanitizer it does nothing.
// Needs a current context with the GL functions loaded; leaves the default state as it was.
void warmUpDriverForLeakChecks();

}  // namespace fxhost
