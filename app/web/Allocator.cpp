#include "app/Allocator.h"

namespace app {

// The page runs on one thread, and its memory only grows: there is nothing to tune or return.
void TuneAllocator() {}
void ReturnFreedMemory() {}

}  // namespace app
