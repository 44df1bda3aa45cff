#pragma once
// The process's resident memory in bytes, as the system counts it (Linux and
// Android: /proc/self/statm); 0 where it cannot be read.
#include <cstddef>

size_t residentMemoryBytes();
// Hands the pages the allocator keeps of freed memory back to the system, so
// resident memory read after it is what the game holds, not the allocator's
// slack (which grows and shrinks with how allocations happened to fall).
void releaseFreedMemory();
