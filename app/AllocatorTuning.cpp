#include "app/AllocatorTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Two arenas: the main thread's, and one the driver's threads share. They
// allocate little; each arena of their own would keep its own free pages.
constexpr int kArenas = 2;
// Blocks from this size on come from the system and go back to it when
// freed. A fixed value stops the allocator from raising it after each large
// free, which would put the next large buffers in the heap for good.
constexpr int kOwnPagesFrom = 64 * 1024;

}  // namespace

void tuneAllocatorForDrawing() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, kArenas);
  mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
}
