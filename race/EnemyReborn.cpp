/*
 * Reacts to the trigger volumes an opponent car passes through and puts it back after a fall.
 * Entering FailCollider freezes the body, and half a second later ReLived moves the car and frees
 * it; the checkpoints taken so far decide where. The fail and slow volumes are told by name,
 * checkpoints and pickups by tag.
 */
#include "race/EnemyReborn.h"

#include "platform/engine/Collider.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneReference.h"
#include "platform/physics/Rigidbody.h"
#include "race/CheckpointRule.h"

void EnemyReborn::onStart() {
  IsSlowCollider = false;
  spawnPosition_ = transform().position();
  spawnRotation_ = transform().rotation();
}

void EnemyReborn::setKinematic(bool kinematic) {
  if (auto* body = object().getComponent<physics::Rigidbody>()) body->setKinematic(kinematic);
}

void EnemyReborn::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& volume = other.object();
  if (volume.name() == "FailCollider") {
    setKinematic(true);
    invoke("ReLived", 0.5f, [this] { ReLived(); });
  }
  if (volume.name() == "LowSpeedCollider") IsSlowCollider = true;
  if (volume.compareTag("CheckPoint")) race::takeCheckpoint(LastCheckPointCollected, volume);
  if (volume.compareTag("NosCollider")) volume.setActive(false);
}

// Repeats the flag while this car is inside, because the other opponent's exit clears the flag
// they share.
void EnemyReborn::onTriggerStay(engine::Collider& other) {
  if (other.object().name() == "LowSpeedCollider") IsSlowCollider = true;
}

void EnemyReborn::onTriggerExit(engine::Collider& other) {
  if (other.object().name() == "LowSpeedCollider") IsSlowCollider = false;
}

void EnemyReborn::ReLived() {
  glm::vec3 place;
  glm::quat heading;
  if (LastCheckPointCollected) {
    engine::SceneObject* headingObject = LastCheckPointCollected->child(0);
    if (!engine::present(headingObject, "the last checkpoint's heading (child 0)")) return;
    place = LastCheckPointCollected->transform().position() + glm::vec3(0.f, 3.f, 0.f);
    heading = headingObject->transform().rotation();
  } else {
    // No checkpoint yet: the car goes back where it started the race.
    place = spawnPosition_ + glm::vec3(0.f, 3.f, 0.f);
    heading = spawnRotation_;
  }
  X = place.x;
  Y = place.y;
  Z = place.z;
  // Moved while still kinematic and released afterwards, so physics takes over from the new place.
  transform().setPositionAndRotation({X, Y, Z}, heading);
  setKinematic(false);
}
