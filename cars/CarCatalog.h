#pragma once
// The cars of the game: four the player can choose in the garage and the
// opponents the race hands to the computer drivers. They differ in power,
// suspension, grip and torque; the garage measures them to draw its bars.
#include <string_view>
#include <vector>

#include "platform/vehicle/CarTuning.h"

namespace cars {

class CarCatalog {
 public:
  // In garage order: index 0 is the first car of the turntable.
  static const std::vector<vehicle::CarTuning>& playerCars();
  static const std::vector<vehicle::CarTuning>& opponentCars();
  // Searches both lists; nullptr when no car has that name.
  static const vehicle::CarTuning* find(std::string_view name);
};

}  // namespace cars
