#pragma once
// The menu's choices that the race scene reads after the scene load.
#include <cstdint>

struct MainMenuControllerState {
  static inline int32_t CurrentLevel = 0;    // level to race, counted from 1
  static inline int32_t CurrentVehicle = 0;  // the chosen vehicle, 0..3
  static inline bool FromMain = false;       // a level has just been chosen in the menu (earns the nitro bonus)
};
