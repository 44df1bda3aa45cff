#include <glm/gtc/quaternion.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshWriter.h"

namespace render {
namespace {

constexpr glm::vec4 kGlass{0.12f, 0.16f, 0.22f, 1.f};
constexpr glm::vec4 kTrim{0.1f, 0.1f, 0.1f, 1.f};
constexpr glm::vec4 kHeadlight{1.f, 0.96f, 0.8f, 1.f};
constexpr glm::vec4 kTaillight{0.8f, 0.05f, 0.05f, 1.f};
constexpr glm::vec4 kTyre{0.12f, 0.12f, 0.12f, 1.f};
constexpr glm::vec4 kHub{0.7f, 0.7f, 0.72f, 1.f};

// A flat quad facing away from `inside`.
void addOutwardQuad(MeshWriter& writer, const glm::vec3 (&q)[4], const glm::vec3& inside) {
  glm::vec3 normal = glm::normalize(glm::cross(q[1] - q[0], q[2] - q[0]));
  if (glm::dot(normal, (q[0] + q[2]) * 0.5f - inside) < 0.f) normal = -normal;
  writer.addQuad(q[0], q[1], q[2], q[3], normal);
}

}  // namespace

CarMeshes MeshBuilder::car(const CarShape& shape) {
  CarMeshes car;
  const glm::vec3 body(shape.width, shape.bodyHeight, shape.length);
  car.chassisHalfExtents = body * 0.5f;
  const float deck = body.y * 0.5f;
  MeshWriter writer;

  // Paint: the lower body and the cabin roof.
  writer.addBox(glm::vec3(0.f), body);
  const float roofY = deck + shape.cabinHeight;
  const float baseHalfWidth = shape.width * 0.44f, roofHalfWidth = shape.width * 0.36f;
  const float baseFront = shape.length * 0.18f, baseBack = -shape.length * 0.32f;
  const float roofFront = shape.length * 0.02f, roofBack = -shape.length * 0.24f;
  const glm::vec3 roof[4] = {{-roofHalfWidth, roofY, roofBack}, {roofHalfWidth, roofY, roofBack},
                             {roofHalfWidth, roofY, roofFront}, {-roofHalfWidth, roofY, roofFront}};
  writer.addQuad(roof[0], roof[1], roof[2], roof[3], {0, 1, 0});

  // Glass round the cabin, then lights and bumpers.
  writer.beginSubmesh();
  writer.setColor(kGlass);
  const glm::vec3 base[4] = {{-baseHalfWidth, deck, baseBack}, {baseHalfWidth, deck, baseBack},
                             {baseHalfWidth, deck, baseFront}, {-baseHalfWidth, deck, baseFront}};
  const glm::vec3 cabinCentre(0.f, deck + shape.cabinHeight * 0.5f, (baseFront + baseBack) * 0.5f);
  for (int i = 0; i < 4; ++i) {
    const int next = (i + 1) % 4;
    const glm::vec3 side[4] = {base[i], base[next], roof[next], roof[i]};
    addOutwardQuad(writer, side, cabinCentre);
  }
  const glm::vec3 lamp(shape.width * 0.2f, body.y * 0.25f, 0.06f);
  for (float x : {-1.f, 1.f}) {
    writer.setColor(kHeadlight);
    writer.addBox({x * shape.width * 0.3f, deck * 0.35f, body.z * 0.5f + 0.02f}, lamp);
    writer.setColor(kTaillight);
    writer.addBox({x * shape.width * 0.3f, deck * 0.35f, -body.z * 0.5f - 0.02f}, lamp);
  }
  writer.setColor(kTrim);
  for (float z : {-1.f, 1.f})
    writer.addBox({0.f, -deck * 0.6f, z * (body.z * 0.5f + 0.06f)}, {shape.width * 1.02f, body.y * 0.3f, 0.12f});
  car.body = writer.finish();

  // One wheel, axle along X: a tyre with a lighter hub on both faces.
  const glm::quat axleAlongX = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
  writer.setPlacement(glm::vec3(0.f), axleAlongX);
  writer.setColor(kTyre);
  writer.addCylinder(glm::vec3(0.f), shape.wheelRadius, shape.wheelWidth, 18);
  writer.setColor(kHub);
  writer.addCylinder(glm::vec3(0.f), shape.wheelRadius * 0.55f, shape.wheelWidth * 1.06f, 12);
  car.wheel = writer.finish();

  const float track = shape.width * 0.5f - shape.wheelWidth * 0.3f;
  const float axle = shape.length * 0.32f;
  car.wheelCentres = {glm::vec3(-track, -deck, axle), glm::vec3(track, -deck, axle), glm::vec3(-track, -deck, -axle),
                      glm::vec3(track, -deck, -axle)};
  return car;
}

}  // namespace render
