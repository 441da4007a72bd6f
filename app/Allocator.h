#pragma once

namespace app {

// Sets the allocator up for the threads the game starts; called before any of them.
void TuneAllocator();
// Hands memory the start-up's workers freed back to the system.
void ReturnFreedMemory();

}  // namespace app
