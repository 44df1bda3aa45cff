#pragma once
// Reading the race's scene names.
#include <string_view>

namespace race {

// A checkpoint's or spawn point's number; false (and logged) for a name that is not a whole number.
bool checkpointNumber(std::string_view name, long& number);

}  // namespace race
