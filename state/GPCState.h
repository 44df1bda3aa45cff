#pragma once
// The race controller's flags, reached by the finish line, the cameras, the car
// controllers, the rewarded-video service and the menu without a reference.

struct GPCState {
  static inline bool isNext = false;         // the player left the race with Next (menu opens on level selection)
  static inline bool isComplete = false;     // the race is won
  static inline bool isFail = false;         // the race is lost
  static inline bool isPosFail = false;      // the loss came from the placing: both opponents finished first
  static inline bool isDrag = false;         // the player is dragging to turn the orbit camera
  static inline bool isBoost = false;        // the boost button is held and the boost is on
  static inline bool ShowAdForLive = false;  // a rewarded video has earned a continue
};
