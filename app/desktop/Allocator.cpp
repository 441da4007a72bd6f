#include "app/Allocator.h"

#include <malloc.h>

namespace app {

// glibc gives each thread that allocates an arena of its own, up to eight a core; the driver's
// rasteriser threads (one a core) then hold 1.6 MB of arena slack between them. Two arenas cost
// the start-up's workers about 4 ms of waiting (one cost 21).
void TuneAllocator() { mallopt(M_ARENA_MAX, 2); }

// What the start-up's workers (services, fonts, meshes, clouds, the scene) freed would stay
// resident in the arenas they allocated from, about 7 MB.
void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace app
