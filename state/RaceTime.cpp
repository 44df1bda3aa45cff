#include "state/RaceTime.h"

#include <cmath>
#include <cstdio>

namespace race_time {

std::string format(float seconds) {
  const long tenths = std::lround(std::fmax(seconds, 0.f) * 10.f);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
  return text;
}

}  // namespace race_time
