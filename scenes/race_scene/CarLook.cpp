#include "scenes/race_scene/CarLook.h"

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarTuning.h"
#include "platform/vehicle/WheelVisuals.h"
#include "scenes/race_scene/CarStyles.h"

namespace race_scene {
namespace {

std::shared_ptr<render::Material> shared(const glm::vec4& colour, bool glows = false) {
  auto material = std::make_shared<render::Material>(colour);
  material->setGlows(glows);
  return material;
}

}  // namespace

void addCarLook(engine::SceneObject& car, const vehicle::CarTuning& spec, const glm::vec4& paint) {
  addCarLook(car, spec, shared(paint));
}

void addCarLook(engine::SceneObject& car, const vehicle::CarTuning& spec, std::shared_ptr<render::Material> paint) {
  const render::CarMeshes meshes = render::MeshBuilder::car(carShape(spec));

  // Glass, trim and wheels take their colours from their vertices; the lamps glow.
  static const auto parts = shared(glm::vec4(1.f));
  static const auto lamps = shared(glm::vec4(1.f), true);
  engine::SceneObject& body = car.createChild("Body");
  body.addComponent<render::MeshRenderer>(meshes.body,
                                          std::vector<std::shared_ptr<render::Material>>{std::move(paint), parts, lamps});

  auto& visuals = car.addComponent<vehicle::WheelVisuals>();
  static const char* kWheelNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (size_t i = 0; i < visuals.wheels.size(); ++i) {
    engine::SceneObject& wheel = car.createChild(kWheelNames[i]);
    wheel.transform().setLocalPosition(meshes.wheelCentres[i]);
    wheel.addComponent<render::MeshRenderer>(meshes.wheel, parts);
    visuals.wheels[i].reset(&wheel);
  }
}

}  // namespace race_scene
