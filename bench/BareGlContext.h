#pragma once
// Opens the game's kind of window and GL context (1280x720, GL ES 3.0),
// clears and shows 60 frames and exits: what memory a drawn run needs before
// the game adds anything. 0 on success.
int drawWithABareGlContext();
