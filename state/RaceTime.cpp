/*
 * Rounds a time once to whole tenths, then splits that integer into the parts shown.
 */
#include "state/RaceTime.h"

#include <cmath>
#include <cstdio>

namespace race_time {

long tenths(float seconds) { return std::lround(std::fmax(seconds, 0.f) * 10.f); }

std::string format(float seconds) {
  // 59.96 s becomes 600 tenths and reads "1:00.0", not "0:60.0".
  const long shown = tenths(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", shown / 600, (shown / 10) % 60, shown % 10);
  return text;
}

}  // namespace race_time
