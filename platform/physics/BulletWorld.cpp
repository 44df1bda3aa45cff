#include "platform/physics/BulletWorld.h"

#include <algorithm>

namespace physics {

void BulletWorld::removeCarried(const btCollisionObject& volume) {
  carried_.erase(std::remove(carried_.begin(), carried_.end(), &volume), carried_.end());
}

void BulletWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
  for (btCollisionObject* volume : carried_)
    if (volume->isActive()) updateSingleAabb(volume);
}

void BulletWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isKinematicObject() && body->getActivationState() != ISLAND_SLEEPING) body->saveKinematicState(timeStep);
  }
}

}  // namespace physics
