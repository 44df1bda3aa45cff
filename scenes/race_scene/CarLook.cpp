#include "scenes/race_scene/CarLook.h"

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarTuning.h"
#include "platform/vehicle/WheelVisuals.h"

namespace race_scene {
namespace {

std::shared_ptr<render::Material> shared(const glm::vec4& colour) {
  return std::make_shared<render::Material>(colour);
}

}  // namespace

void addCarLook(engine::SceneObject& car, const vehicle::CarTuning& spec, const glm::vec4& paint) {
  addCarLook(car, spec, shared(paint));
}

void addCarLook(engine::SceneObject& car, const vehicle::CarTuning& spec, std::shared_ptr<render::Material> body) {
  render::CarShape shape;
  shape.width = spec.halfExtents.x * 2.f;
  shape.length = spec.halfExtents.z * 2.f;
  shape.bodyHeight = spec.halfExtents.y * 2.f;
  shape.wheelRadius = spec.wheelRadius;
  const render::CarMeshes meshes = render::MeshBuilder::car(shape);

  static const auto glass = shared(glm::vec4(0.08f, 0.1f, 0.14f, 1.f));
  static const auto tyre = shared(glm::vec4(0.06f, 0.06f, 0.06f, 1.f));
  car.createChild("Body").addComponent<render::MeshRenderer>(
      meshes.body, std::vector<std::shared_ptr<render::Material>>{std::move(body), glass});

  auto& visuals = car.addComponent<vehicle::WheelVisuals>();
  static const char* kWheelNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (size_t i = 0; i < visuals.wheels.size(); ++i) {
    engine::SceneObject& wheel = car.createChild(kWheelNames[i]);
    wheel.transform().setLocalPosition(meshes.wheelCentres[i]);
    wheel.addComponent<render::MeshRenderer>(meshes.wheel, tyre);
    visuals.wheels[i].reset(&wheel);
  }
}

}  // namespace race_scene
