#pragma once
// The race's rule inside each opponent's driver, every frame: a tight
// waypoint radius while any opponent is in a slow zone, a wide one otherwise.
namespace vehicle {
class AiDriver;
}

namespace race {

constexpr float kSlowZonePassRadius = 2.f;
constexpr float kOpenPassRadius = 10.f;

void passRadiusRule(vehicle::AiDriver& driver);

}  // namespace race
