#include "scenes/race_scene/RaceCars.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "cars/CarCatalog.h"
#include "cars/CarPaints.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/EngineNote.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointPath.h"
#include "race/EnemyReborn.h"
#include "race/LivesCalculations.h"
#include "race/PassRadiusRule.h"
#include "scenes/GameAssets.h"
#include "scenes/race_scene/CarLabels.h"
#include "scenes/race_scene/CarLook.h"

namespace race_scene {
namespace {

const std::array<glm::vec4, 6> kOpponentPaint = {
    glm::vec4(0.55f, 0.1f, 0.7f, 1.f), glm::vec4(0.95f, 0.45f, 0.1f, 1.f), glm::vec4(0.2f, 0.8f, 0.85f, 1.f),
    glm::vec4(0.9f, 0.9f, 0.9f, 1.f),  glm::vec4(0.3f, 0.3f, 0.3f, 1.f),   glm::vec4(0.6f, 0.5f, 0.3f, 1.f)};
// The most of its brakes a driver plans with, however keen.
constexpr float kHardestBraking = 0.9f;
const std::array<const char*, 6> kOpponentNames = {"1stEnemy", "2ndEnemy", "3rdEnemy",
                                                    "4thEnemy", "5thEnemy", "6thEnemy"};

// The engine note: the loop's pitch climbs with the car's speed.
void addEngineSound(engine::SceneObject& car, const GameAssets& assets, float volume) {
  auto& sound = car.addComponent<audio::AudioSource>(audio::AudioSource::Settings{
      .clip = assets.clips.engineLoop(), .voice = {.volume = volume, .loop = true}, .playOnEnable = true});
  car.addComponent<vehicle::EngineNote>().source.reset(&sound);
}

}  // namespace

std::vector<engine::TemplateRef> playerCarTemplates(const GameAssets& assets) {
  std::vector<engine::TemplateRef> cars;
  const auto& specs = cars::CarCatalog::playerCars();
  for (size_t i = 0; i < specs.size(); ++i) {
    const vehicle::CarTuning spec = specs[i];
    const int number = static_cast<int>(i);
    cars.push_back(engine::makeTemplate(spec.name, [spec, number, &assets](engine::SceneObject& car) {
      car.setTag("Player");
      // The label holder is the car's first child: the gap readout finds it there.
      addGapReadout(car, spec);
      vehicle::VehicleController& controller = vehicle::CarBuilder::build(car, spec);
      car.addComponent<LivesCalculations>();
      addCarLook(car, spec, car.engine().service<cars::CarPaints>().body(number));
      addEngineSound(car, assets, 0.35f);
      auto& nitro = car.addComponent<audio::AudioSource>(audio::AudioSource::Settings{
          .clip = assets.clips.nitro(), .voice = {.volume = 0.5f, .loop = true}, .playOnEnable = false});
      controller.setNitroSound(&nitro);
    }));
  }
  return cars;
}

std::vector<engine::TemplateRef> opponentTemplates(const GameAssets& assets, float pace) {
  std::vector<engine::TemplateRef> cars;
  const auto& specs = cars::CarCatalog::opponentCars();
  for (size_t i = 0; i < kOpponentNames.size(); ++i) {
    vehicle::CarTuning spec = specs[i % specs.size()];
    spec.enginePower *= pace;
    spec.engineTorque *= pace;
    const glm::vec4 paint = kOpponentPaint[i];
    cars.push_back(engine::makeTemplate(kOpponentNames[i], [spec, paint, pace, &assets](engine::SceneObject& car) {
      car.setTag("Enemy");
      // The label holder is the car's first child: the race writes the drawn name there.
      addNameLabel(car, spec, spec.name);
      vehicle::CarBuilder::build(car, spec);
      car.addComponent<EnemyReborn>();
      auto& driver = car.addComponent<vehicle::AiDriver>();
      // The path of the level that is switched on; the race switches its section on first.
      driver.setPath(car.engine().findComponent<vehicle::WaypointPath>());
      driver.radiusRule = race::passRadiusRule;
      // A keener rival dares more of its grip in curves and brakes later.
      driver.settings.cornering *= pace;
      driver.settings.brakingShare = std::min(kHardestBraking, driver.settings.brakingShare * pace);
      // A fall is the race's: the fall zone catches the car and puts it back on its checkpoint.
      driver.settings.recoverFalls = false;
      // The finish line counts this part of the car.
      engine::SceneObject& finishPart = car.createChild("EnemyCom");
      finishPart.setTag("EnemyCom");
      finishPart.addComponent<physics::BoxCollider>().setSize(spec.halfExtents * 1.2f);
      addCarLook(car, spec, paint);
      addEngineSound(car, assets, 0.15f);
    }));
  }
  return cars;
}

}  // namespace race_scene
