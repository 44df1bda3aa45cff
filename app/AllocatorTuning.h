#pragma once
// The C allocator's settings for a drawn run, made before the first window
// opens. A software renderer's threads each get an allocator arena of their
// own, and large buffers freed by the driver or the game stay in the heap
// once the allocator has raised its threshold for them: both keep memory the
// game no longer uses. This sets the game's own process, nothing else.
void tuneAllocatorForDrawing();
