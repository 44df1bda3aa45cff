#pragma once
// The player's car: nitro charges and the zones it is in, read by the race
// screen and the chase camera.
#include <cstdint>

struct LivesCalculationsState {
  static inline int32_t NosCollected = 0;          // nitro charges available now
  static inline bool IsSlowColliderPlayer = false;  // inside a "LowSpeedCollider" zone
  static inline bool cameraHieght = false;          // inside a "CameraHighPoint" zone
  static inline bool AwayNow = false;               // inside an "AwayNow" zone
};
