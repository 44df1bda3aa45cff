/*
 * Stores position, rotation and scale relative to the parent and derives world values on demand by
 * recursing up to the root. Nothing is cached, so a change in a parent shows in the next read, at
 * a cost that grows with depth. World setters convert through the parent and write only local
 * values. The Euler and look helpers share one convention: forward is +Z, up is +Y, and angles
 * combine as Y times X times Z.
 */
#include "platform/engine/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

// Brings an angle into 0 up to but not including 360: -90 becomes 270.
float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0.f) wrapped += 360.f;
  // fmod can hand back 360 for tiny negative inputs after the addition.
  return wrapped >= 360.f ? 0.f : wrapped;
}

}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localToWorld() const {
  // Translation times rotation times scale, written out: the turned axes
  // scaled, then the position (the products with the identity's zeros and
  // ones that glm would work through add nothing).
  const glm::mat3 turn = glm::mat3_cast(localRotation_);
  glm::mat4 local(glm::vec4(turn[0] * localScale_.x, 0.f), glm::vec4(turn[1] * localScale_.y, 0.f),
                  glm::vec4(turn[2] * localScale_.z, 0.f), glm::vec4(localPosition_, 1.f));
  const Transform* p = parent();
  return p ? p->localToWorld() * local : local;
}

// The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? glm::vec3(p->localToWorld() * glm::vec4(localPosition_, 1.f)) : localPosition_;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

// Multiplies axis by axis and ignores turns between levels, so under a turned parent with uneven
// scale it is only an approximation.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& world) {
  const Transform* p = parent();
  // Undoes the parent's scale too: under an unturned parent at x = 10 with scale 2, world x = 14
  // becomes local x = 2.
  localPosition_ = p ? glm::vec3(p->worldToLocal() * glm::vec4(world, 1.f)) : world;
}

void Transform::setRotation(const glm::quat& world) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::setPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
  setPosition(world);
  setRotation(rotation);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) { rotate(fromEuler(eulerDegrees), space); }

// The axis needs a length above zero, since it is normalized here.
void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
  rotate(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)), space);
}

void Transform::rotate(const glm::quat& turn, Space space) {
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * turn);
  else
    setRotation(turn * rotation());
}

void Transform::translate(const glm::vec3& offset, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 direction = target - position();
  // A target closer than about a millionth of a unit gives no usable direction, so the rotation
  // stays.
  if (glm::dot(direction, direction) < 1e-12f) return;
  setRotation(lookRotation(direction, worldUp));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.f));
}

glm::quat Transform::fromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied to a vector, the Z turn comes first, then X, then Y; toEuler relies on this order.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::toEuler(const glm::quat& rotation) {
  // m = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float m12 = m[2][1];
  float x, y, z;
  // m12 is minus the sine of X: a turn of -30 gives 0.5, and the result wraps to 330. The Y and Z
  // terms share the factor cos X, which cancels in atan2 but fades to nothing near the poles,
  // hence the threshold.
  if (std::abs(m12) < 0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: the Y and Z turns share one axis; keep Z at 0.
    x = m12 < 0.f ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

// Builds right, up and forward axes as matrix columns; `up` is only a hint, straightened to be
// perpendicular to `forward`, which must not be zero.
glm::quat Transform::lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);  // forward is along up
  // Still zero when forward runs along Z and so does up; the X axis is then perpendicular to
  // forward.
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
