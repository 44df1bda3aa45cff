#pragma once
// SDL's two ways into Java on Android: the calling thread's JNI environment
// and the activity the game runs in (a local reference the caller releases).
// SDL's headers declare them for Android builds only; declared here as well
// so the JNI code compiles on every machine and its tests can stand in for
// SDL.
extern "C" {
void* SDL_AndroidGetJNIEnv(void);
void* SDL_AndroidGetActivity(void);
}
