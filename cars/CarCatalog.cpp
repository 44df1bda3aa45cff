/*
 * Holds the tuning of the game's cars as code: small builder functions start from a default
 * CarTuning and override the fields that set a car apart. Two lists collect the results on first
 * use and last for the whole run, so references and pointers handed out stay valid. The lookup by
 * name walks those same lists.
 */
#include "cars/CarCatalog.h"

namespace cars {

using vehicle::CarTuning;

namespace {

// Overrides nothing but the name, so a changed default in CarTuning changes this whole car.
CarTuning sprinter() {
  CarTuning car;
  car.name = "Sprinter";
  return car;
}

// Heavy and soft, with a big low-down pull and modest grip.
CarTuning bruiser() {
  CarTuning car;
  car.name = "Bruiser";
  car.mass = 1600.f;
  car.halfExtents = {0.95f, 0.45f, 2.2f};
  car.enginePower = 110000.f;
  car.engineTorque = 4000.f;
  car.brakeForce = 16000.f;
  car.suspensionStiffness = 20.f;
  car.dampingCompression = 2.2f;
  car.dampingRelaxation = 2.8f;
  car.suspensionTravel = 0.4f;
  car.grip = 1.1f;
  car.antiRoll = 10000.f;
  return car;
}

// The fastest at the top end, slow off the line, on a stiff short suspension.
CarTuning comet() {
  CarTuning car;
  car.name = "Comet";
  car.mass = 1100.f;
  car.aeroDrag = 0.85f;
  car.enginePower = 125000.f;
  car.engineTorque = 1600.f;
  car.suspensionStiffness = 40.f;
  car.dampingCompression = 3.4f;
  car.dampingRelaxation = 4.4f;
  car.suspensionTravel = 0.22f;
  car.grip = 1.2f;
  return car;
}

// Light and sticky: the best in curves, the least power.
CarTuning gecko() {
  CarTuning car;
  car.name = "Gecko";
  car.mass = 1000.f;
  car.enginePower = 70000.f;
  car.engineTorque = 2100.f;
  car.suspensionStiffness = 32.f;
  car.grip = 1.6f;
  car.downforce = 2.0f;
  return car;
}

// Power, torque, grip and stiffness are adjacent floats: a swapped pair still compiles.
CarTuning opponent(const char* name, float power, float torque, float grip, float stiffness) {
  CarTuning car;
  car.name = name;
  car.enginePower = power;
  car.engineTorque = torque;
  car.grip = grip;
  car.suspensionStiffness = stiffness;
  car.nitroEnabled = false;
  return car;
}

}  // namespace

// The position is the car's number elsewhere: CarPaints keeps its palettes in the same order, so
// reorder both together.
const std::vector<CarTuning>& CarCatalog::playerCars() {
  static const std::vector<CarTuning> cars{sprinter(), bruiser(), comet(), gecko()};
  return cars;
}

const std::vector<CarTuning>& CarCatalog::opponentCars() {
  static const std::vector<CarTuning> cars{
      opponent("Rival Red", 85000.f, 2100.f, 1.3f, 28.f),
      opponent("Rival Blue", 95000.f, 1900.f, 1.2f, 34.f),
      opponent("Rival Green", 80000.f, 2400.f, 1.4f, 24.f),
  };
  return cars;
}

const CarTuning* CarCatalog::find(std::string_view name) {
  // Player cars come first, so a name in both lists would give the player's.
  for (const auto* list : {&playerCars(), &opponentCars()})
    for (const CarTuning& car : *list)
      if (car.name == name) return &car;
  return nullptr;
}

}  // namespace cars
