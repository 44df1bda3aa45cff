#include "race/NitroFlame.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshWriter.h"
#include "platform/vehicle/VehicleController.h"

namespace race {
namespace {

constexpr int kSides = 10;
// A drive multiplied by more than this is a boost.
constexpr float kBoosted = 1.5f;

// A cone from a ring of `radius` at `base` to a tip `length` behind it.
void cone(render::MeshWriter& writer, const glm::vec3& base, float radius, float length) {
  const glm::vec3 tip = base - glm::vec3(0.f, 0.f, length);
  for (int i = 0; i < kSides; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSides;
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSides;
    const glm::vec3 p0 = base + radius * glm::vec3(std::cos(a0), std::sin(a0), 0.f);
    const glm::vec3 p1 = base + radius * glm::vec3(std::cos(a1), std::sin(a1), 0.f);
    const glm::vec3 out = glm::normalize((p0 + p1) * 0.5f - base + glm::vec3(0.f, 0.f, -radius * 0.3f));
    writer.addTriangle(p0, p1, tip, out);
    writer.addTriangle(p0, p1, base, glm::vec3(0.f, 0.f, 1.f));
  }
}

// A flicker from the frame number alone, so drawing never touches the game's random numbers.
float flicker(long frame) {
  const float x = std::sin(static_cast<float>(frame) * 12.9898f) * 43758.5453f;
  return x - std::floor(x);
}

}  // namespace

std::shared_ptr<const render::Mesh> NitroFlame::flameMesh(float length, float radius, float across) {
  render::MeshWriter writer;
  for (float side : {-1.f, 1.f}) cone(writer, {side * across, 0.f, 0.f}, radius, length);
  writer.beginSubmesh();
  for (float side : {-1.f, 1.f}) cone(writer, {side * across, 0.f, 0.f}, radius * 0.5f, length * 0.55f);
  return writer.finish();
}

void NitroFlame::onLateUpdate() {
  const engine::SceneObject* car = object().parent();
  const vehicle::VehicleController* controller = car ? controller_.on(*car) : nullptr;
  render::MeshRenderer* drawn = drawn_.on(object());
  if (!drawn) return;
  const bool burning = controller && controller->driveMultiplier() > kBoosted;
  drawn->setEnabled(burning);
  if (!burning) return;
  const float f = flicker(engine().time().frameCount());
  transform().setLocalScale({0.9f + 0.2f * f, 0.9f + 0.2f * f, 0.75f + 0.5f * f});
}

}  // namespace race
