#include "app/Allocator.h"

#include <malloc.h>

namespace app {

// glibc gives each thread that allocates an arena of its own, up to eight a core; the driver's
// rasteriser threads (one a core) then hold 1.6 MB of arena slack between them. Two arenas cost
// the start-up's workers about 4 ms of waiting (one cost 21).
// The software rasteriser allocates its bins and buffer copies afresh every frame and frees them
// at its end. With glibc's defaults the freed top of the heap went back to the system each frame
// and every page of it was faulted in again the next: about a fifth of a frame with a hundred
// jet skis in view. The heap keeps up to 64 MB free at its top instead, and blocks under 4 MB
// come from it rather than from pages mapped for them alone.
void TuneAllocator() {
  constexpr int kKeptFree = 64 << 20;
  constexpr int kOwnMappingFrom = 4 << 20;
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_TRIM_THRESHOLD, kKeptFree);
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

// What the start-up's workers (services, fonts, meshes, clouds, the scene) freed would stay
// resident in the arenas they allocated from, about 7 MB.
void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace app
