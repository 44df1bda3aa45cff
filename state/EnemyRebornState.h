#pragma once
// The opponents' zone flag, read by the computer drivers.

struct EnemyRebornState {
  // An opponent is inside a "LowSpeedCollider" zone; one flag serves both opponents.
  static inline bool IsSlowCollider = false;
};
