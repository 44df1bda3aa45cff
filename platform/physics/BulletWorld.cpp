#include "platform/physics/BulletWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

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

// Bullet's own, but over the bodies that are not static rather than every
// object of the world. The islands come out the same: Bullet numbers the
// moving bodies in the order of the world's array and leaves every static or
// kinematic object out of them, as here. A static object keeps the marks it
// was made with (no island, full hit fraction), which Bullet would only
// write again.
void BulletWorld::calculateSimulationIslands() {
  moving_.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    body->setHitFraction(1.f);
    if (body->isStaticOrKinematicObject()) {
      body->setIslandTag(-1);
      body->setCompanionId(-2);
    } else {
      moving_.push_back(body);
    }
  }
  std::sort(moving_.begin(), moving_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  for (size_t i = 0; i < moving_.size(); ++i) {
    moving_[i]->setIslandTag(static_cast<int>(i));
    moving_[i]->setCompanionId(-1);
  }
  btSimulationIslandManager& islands = *getSimulationIslandManager();
  islands.initUnionFind(static_cast<int>(moving_.size()));
  islands.findUnions(getDispatcher(), this);

  const auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
    if (a && b && !a->isStaticOrKinematicObject() && !b->isStaticOrKinematicObject())
      islands.getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
  };
  for (int i = 0; i < m_predictiveManifolds.size(); ++i)
    unite(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
  for (int i = 0; i < m_constraints.size(); ++i)
    if (m_constraints[i]->isEnabled()) unite(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());

  for (size_t i = 0; i < moving_.size(); ++i) {
    const int index = static_cast<int>(i);
    moving_[i]->setIslandTag(islands.getUnionFind().find(index));
    // Where the body sits in the world's array, for Bullet's island building.
    islands.getUnionFind().getElement(index).m_sz = moving_[i]->getWorldArrayIndex();
    moving_[i]->setCompanionId(-1);
  }
}

}  // namespace physics
