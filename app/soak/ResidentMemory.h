#pragma once
// The process's resident memory in bytes, as the system counts it (Linux and
// Android: /proc/self/statm); 0 where it cannot be read.
#include <cstddef>

size_t residentMemoryBytes();
