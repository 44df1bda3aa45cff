/*
 * Builds one shared material per player car from a fixed table of palettes, then hands out colours
 * and materials by car number.
 */
#include "cars/CarPaints.h"

namespace cars {
namespace {

// Each car's own colour first, then four to buy.
const std::array<CarPaints::Palette, CarPaints::kCars> kPalettes = {{
    {glm::vec4(0.85f, 0.12f, 0.1f, 1.f), glm::vec4(0.95f, 0.95f, 0.95f, 1.f), glm::vec4(0.1f, 0.1f, 0.12f, 1.f),
     glm::vec4(1.f, 0.55f, 0.05f, 1.f), glm::vec4(0.55f, 0.15f, 0.75f, 1.f)},
    {glm::vec4(0.1f, 0.35f, 0.9f, 1.f), glm::vec4(0.75f, 0.78f, 0.8f, 1.f), glm::vec4(0.9f, 0.1f, 0.45f, 1.f),
     glm::vec4(0.2f, 0.8f, 0.85f, 1.f), glm::vec4(0.35f, 0.3f, 0.25f, 1.f)},
    {glm::vec4(0.95f, 0.75f, 0.1f, 1.f), glm::vec4(0.1f, 0.1f, 0.12f, 1.f), glm::vec4(0.2f, 0.65f, 0.2f, 1.f),
     glm::vec4(0.95f, 0.35f, 0.1f, 1.f), glm::vec4(0.45f, 0.6f, 0.95f, 1.f)},
    {glm::vec4(0.15f, 0.75f, 0.3f, 1.f), glm::vec4(0.95f, 0.95f, 0.3f, 1.f), glm::vec4(0.6f, 0.1f, 0.1f, 1.f),
     glm::vec4(0.05f, 0.2f, 0.45f, 1.f), glm::vec4(0.95f, 0.6f, 0.8f, 1.f)},
}};

}  // namespace

// Holders of the shared pointer see the same material, so a new colour on it reaches all of them.
CarPaints::CarPaints() {
  for (int car = 0; car < kCars; ++car) bodies_[car] = std::make_shared<render::Material>(kPalettes[car][0]);
}

// A number outside 0..3 throws std::out_of_range; a negative one turns into a huge index and
// throws too.
const CarPaints::Palette& CarPaints::palette(int car) { return kPalettes.at(car); }

// The static null pointer gives the returned reference something lasting to bind to.
const std::shared_ptr<render::Material>& CarPaints::body(int car) const {
  static const std::shared_ptr<render::Material> none;
  return car >= 0 && car < kCars ? bodies_[car] : none;
}

}  // namespace cars
