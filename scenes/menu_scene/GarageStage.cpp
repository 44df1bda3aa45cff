/*
 * Builds the 3D side of the garage: sky, light and floor, a turntable carrying the player's cars,
 * and a camera with three poses to move between. The VehicleGarage component sits on the turntable
 * itself, and the cars are its children, so turning that one object brings another car to the
 * front. The garage is returned with its cars and camera set, but its bars, buttons and inspectors
 * still have to be filled in by the panel's builder.
 */
#include "scenes/menu_scene/GarageStage.h"

#include <string>

#include "cars/CarCatalog.h"
#include "cars/CarPaints.h"
#include "cars/GarageBars.h"
#include "menu/VehicleGarage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "scenes/race_scene/CarLook.h"

namespace menu_scene {
namespace {

// The car facing the camera stands this far in front of the turntable's centre.
constexpr float kStandRadius = 3.2f;

// A bare object used only for its transform. The position is set first because lookAt turns it
// from where it stands.
engine::SceneObject& pose(engine::Scene& scene, engine::SceneObject& group, const char* name, const glm::vec3& at,
                          const glm::vec3& lookAt) {
  engine::SceneObject& pose = scene.createObject(name, &group);
  pose.transform().setPosition(at);
  pose.transform().lookAt(lookAt);
  return pose;
}

void addStage(engine::Scene& scene) {
  render::RenderSettings& settings = scene.system<render::RenderSettings>();
  settings.look.sky.top = glm::vec3(0.05f, 0.07f, 0.16f);
  settings.look.sky.horizon = glm::vec3(0.25f, 0.3f, 0.45f);
  settings.look.fog = {true, glm::vec3(0.18f, 0.22f, 0.34f), 25.f, 80.f};
  scene.createObject("Lighting")
      .addComponent<render::DirectionalLight>()
      .setDirection(glm::normalize(glm::vec3(-0.5f, -1.f, 0.6f)));
  engine::SceneObject& floor = scene.createObject("Floor");
  // Half the box's 0.3 thickness down, which puts the floor's top at height 0.
  floor.transform().setPosition({0.f, -0.15f, 0.f});
  floor.addComponent<render::MeshRenderer>(render::MeshBuilder::box({80.f, 0.3f, 80.f}),
                                           std::make_shared<render::Material>(glm::vec4(0.2f, 0.22f, 0.28f, 1.f)));
}

}  // namespace

VehicleGarage& buildGarageStage(engine::Scene& scene) {
  addStage(scene);

  engine::SceneObject& turntable = scene.createObject("Garage");
  turntable.addComponent<render::MeshRenderer>(
      render::MeshBuilder::cylinder(kStandRadius + 2.6f, 0.2f, 64),
      std::make_shared<render::Material>(glm::vec4(0.35f, 0.37f, 0.42f, 1.f)));
  auto& garage = turntable.addComponent<VehicleGarage>();
  garage.speedOfRotation = 2.f;

  const cars::CarPaints& paints = scene.engine().service<cars::CarPaints>();
  const auto& roster = cars::CarCatalog::playerCars();
  const auto& bars = cars::GarageBars::playerCars();
  for (int car = 0; car < cars::CarPaints::kCars; ++car) {
    // Car `car` faces the camera when the turntable's yaw is 90 * car.
    const float yaw = -90.f * static_cast<float>(car);
    // Each car is set a quarter turn back from the one before. Car 1 stands at yaw -90, so a
    // turntable yaw of 90 cancels it and brings the car to the front, at z = -3.2. Four cars fill
    // the circle; a fifth would land on car 0.
    const glm::quat turn = engine::Transform::fromEuler({0.f, yaw, 0.f});
    engine::SceneObject& stand = scene.createObject("Car" + std::to_string(car), &turntable);
    stand.transform().setLocalPosition(turn * glm::vec3(0.f, roster[car].halfExtents.y + 0.55f, -kStandRadius));
    // Three quarters on, nose to the camera's right.
    stand.transform().setLocalRotation(turn * engine::Transform::fromEuler({0.f, 120.f, 0.f}));
    race_scene::addCarLook(stand, roster[car], paints.body(car));

    // This list and the two below grow by one entry per car in the same order, so one car number
    // indexes them all. The pointer is bare and does not keep the material alive.
    garage.carMaterials.push_back(paints.body(car).get());
    VehicleGarage::carColors palette;
    for (const glm::vec4& colour : cars::CarPaints::palette(car)) palette.myColors.push_back(colour);
    garage.carColorsCollection.push_back(palette);
    // Filled by position, in the order power, suspension, grip, torque.
    garage.carSpecsCollection.push_back({bars[car].power, bars[car].suspension, bars[car].grip, bars[car].torque});
  }

  engine::SceneObject& camera = scene.createObject("Main Camera");
  camera.setTag(render::Camera::kMainCameraTag);
  camera.addComponent<render::Camera>().setClipPlanes(0.1f, 200.f);
  engine::SceneObject& poses = scene.createObject("CameraPoses");
  const glm::vec3 front(0.f, 0.8f, -kStandRadius);
  // Aims 1.2 to the side of the front car, which leaves the car off centre in the main menu's
  // view; the other two poses aim straight at it.
  garage.MainMenuPos = &pose(scene, poses, "MainMenuPos", {4.5f, 2.6f, -11.f}, {1.2f, 0.6f, -kStandRadius}).transform();
  garage.mainPos = &pose(scene, poses, "MainPos", {0.f, 2.2f, -9.5f}, front + glm::vec3(0.f, 0.f, 0.f)).transform();
  garage.ColorPos = &pose(scene, poses, "ColorPos", {-3.6f, 1.7f, -8.8f}, front).transform();
  // Starts the camera on the main menu's pose, so the poses must exist by now.
  camera.transform().setPositionAndRotation(garage.MainMenuPos->position(), garage.MainMenuPos->rotation());
  garage.camTransform = &camera.transform();
  return garage;
}

}  // namespace menu_scene
