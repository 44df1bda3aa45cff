#include "scenes/race_scene/CarLook.h"

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarTuning.h"
#include "platform/vehicle/WheelVisuals.h"
#include "race/CarShadow.h"
#include "race/NitroFlame.h"
#include "race/SkidMarks.h"
#include "race/TyreSmoke.h"
#include "scenes/race_scene/CarStyles.h"

namespace race_scene {
namespace {

// Light blue, mostly see-through: the ghost's body and, a little stronger, its glass, trim and wheels.
constexpr glm::vec4 kGhostPaint{0.65f, 0.85f, 1.f, 0.38f};
constexpr glm::vec4 kGhostParts{0.8f, 0.92f, 1.f, 0.5f};

std::shared_ptr<render::Material> shared(const glm::vec4& colour, bool glows = false, bool seeThrough = false) {
  auto material = std::make_shared<render::Material>(colour);
  material->setGlows(glows);
  material->setSeeThrough(seeThrough);
  return material;
}

// An effect on a child of the car: drawn, casting no shadow, and moved by its component.
template <typename Effect>
void effect(engine::SceneObject& car, const char* name, std::shared_ptr<const render::Mesh> mesh,
            std::vector<std::shared_ptr<render::Material>> materials) {
  engine::SceneObject& child = car.createChild(name);
  auto& drawn = child.addComponent<render::MeshRenderer>(std::move(mesh), std::move(materials));
  drawn.setCastsShadows(false);
  drawn.setDetail(true);
  child.addComponent<Effect>();
}

// The soft shadow under the car, the nitro flame out of its exhausts, and the
// smoke and marks of its sliding tyres.
void addEffects(engine::SceneObject& car, const vehicle::CarTuning& spec) {
  static const auto shade = shared(glm::vec4(0.f, 0.f, 0.f, 1.f), true, true);
  static const auto flame = shared({1.f, 0.62f, 0.2f, 0.85f}, true, true);
  static const auto core = shared({1.f, 0.97f, 0.85f, 1.f}, true);
  static const auto rubber = shared({0.04f, 0.04f, 0.045f, 1.f}, true, true);
  static const auto smoke = shared({0.86f, 0.86f, 0.88f, 1.f}, true, true);
  effect<race::CarShadow>(car, "Shadow", race::CarShadow::blurMesh(spec.halfExtents), {shade});
  effect<race::NitroFlame>(car, "NitroFlame", race::NitroFlame::flameMesh(0.85f, 0.2f, spec.halfExtents.x * 0.5f),
                           {flame, core});
  car.findChild("NitroFlame")->transform().setLocalPosition({0.f, -spec.halfExtents.y * 0.5f, -spec.halfExtents.z - 0.1f});
  // Empty until a tyre slides.
  const auto none = std::make_shared<const render::Mesh>(std::vector<render::Vertex>{}, std::vector<uint32_t>{},
                                                         std::vector<render::Submesh>{});
  effect<race::SkidMarks>(car, "SkidMarks", none, {rubber});
  effect<race::TyreSmoke>(car, "TyreSmoke", none, {smoke});
}

// The body and the four wheels, as children of the car; the wheels sit at
// their rest positions until something moves them.
std::array<engine::SceneObject*, 4> addBodyAndWheels(engine::SceneObject& car, const vehicle::CarTuning& spec,
                                                     std::vector<std::shared_ptr<render::Material>> bodyMaterials,
                                                     const std::shared_ptr<render::Material>& wheelMaterial,
                                                     bool castsShadows) {
  const render::CarMeshes meshes = render::MeshBuilder::car(carShape(spec));
  engine::SceneObject& body = car.createChild("Body");
  // The map draws the cars as dots, so the drawn car is a detail it leaves out.
  auto& drawnBody = body.addComponent<render::MeshRenderer>(meshes.body, std::move(bodyMaterials));
  drawnBody.setDetail(true);
  drawnBody.setCastsShadows(castsShadows);
  static const char* kWheelNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  std::array<engine::SceneObject*, 4> wheels{};
  for (size_t i = 0; i < wheels.size(); ++i) {
    engine::SceneObject& wheel = car.createChild(kWheelNames[i]);
    wheel.transform().setLocalPosition(meshes.wheelCentres[i]);
    auto& drawnWheel = wheel.addComponent<render::MeshRenderer>(meshes.wheel, wheelMaterial);
    drawnWheel.setDetail(true);
    drawnWheel.setCastsShadows(castsShadows);
    wheels[i] = &wheel;
  }
  return wheels;
}

}  // namespace

void addCarLook(engine::SceneObject& car, const vehicle::CarTuning& spec, const glm::vec4& paint) {
  addCarLook(car, spec, shared(paint));
}

void addCarLook(engine::SceneObject& car, const vehicle::CarTuning& spec, std::shared_ptr<render::Material> paint) {
  // Glass, trim and wheels take their colours from their vertices; the lamps glow.
  static const auto parts = shared(glm::vec4(1.f));
  static const auto lamps = shared(glm::vec4(1.f), true);
  const auto wheels = addBodyAndWheels(car, spec, {std::move(paint), parts, lamps}, parts, true);
  auto& visuals = car.addComponent<vehicle::WheelVisuals>();
  for (size_t i = 0; i < visuals.wheels.size(); ++i) visuals.wheels[i].reset(wheels[i]);
  addEffects(car, spec);
}

void addGhostLook(engine::SceneObject& car, const vehicle::CarTuning& spec) {
  // One pale, see-through tint over every part, so the ghost reads as one
  // shape over the road and never as a rival; blended surfaces cast no shadow.
  static const auto paint = shared(kGhostPaint, false, true);
  static const auto parts = shared(kGhostParts, false, true);
  static const auto lamps = shared(kGhostParts, true, true);
  addBodyAndWheels(car, spec, {paint, parts, lamps}, parts, false);
}

}  // namespace race_scene
