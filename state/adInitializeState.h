#pragma once
// Whether the advertising SDK still needs its one initialisation per process.

struct adInitializeState {
  static inline bool initializeOnce = true;  // the advertising SDK is still to be initialised
};
