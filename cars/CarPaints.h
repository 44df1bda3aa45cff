#pragma once
// The paint of the player's four cars. Each car has one body material for the
// whole run, shared by the garage's turntable and the race's car templates,
// so the colour picked in the garage is the colour raced; it starts as the
// car's own colour (colour 0 of its palette) every time the game starts.
// An engine service: engine().service<cars::CarPaints>().
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace cars {

class CarPaints {
 public:
  static constexpr int kCars = 4;
  static constexpr int kColours = 5;
  using Palette = std::array<glm::vec4, kColours>;

  CarPaints();

  // Car 0..3 in garage order; colour 0 is the car's own and always owned.
  static const Palette& palette(int car);
  // nullptr for a car number outside 0..3.
  const std::shared_ptr<render::Material>& body(int car) const;

 private:
  std::array<std::shared_ptr<render::Material>, kCars> bodies_;
};

}  // namespace cars
