/*
 * Measures how far apart two boxes stand along the face axes of both, and runs Bullet's box test
 * only when that gap is small enough for a contact. CreateFunc builds an instance for a pair and
 * passes on a reference to the step flag. processCollision then chooses at each call between the
 * full test and merely refreshing the contacts already kept.
 */
#include "platform/physics/BoxBoxAlgorithm.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace physics {
namespace {

// Beyond the reach Bullet gives a pair, so rounding in its test cannot
// bring a point back within it.
constexpr btScalar kSpare = 0.05f;

// The widest gap between the two boxes along the first one's axes.
btScalar gapAlong(const btBoxShape& box, const btTransform& pose, const btBoxShape& other,
                  const btTransform& otherPose) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btVector3 otherHalf = other.getHalfExtentsWithMargin();
  const btMatrix3x3& otherAxes = otherPose.getBasis();
  btScalar widest = -BT_LARGE_FLOAT;
  for (int axis = 0; axis < 3; ++axis) {
    const btVector3 direction = pose.getBasis().getColumn(axis);
    // How far the other box reaches along the axis from its centre.
    const btScalar otherReach = otherHalf.x() * btFabs(direction.dot(otherAxes.getColumn(0))) +
                                otherHalf.y() * btFabs(direction.dot(otherAxes.getColumn(1))) +
                                otherHalf.z() * btFabs(direction.dot(otherAxes.getColumn(2)));
    const btScalar apart = btFabs(direction.dot(otherPose.getOrigin() - pose.getOrigin()));
    // Negative when the boxes overlap on this axis: with a half of 1, a reach of 0.5 and centres 4
    // apart the gap is 2.5, with centres 1 apart it is -0.5.
    widest = std::max(widest, apart - half[axis] - otherReach);
  }
  return widest;
}

}  // namespace

btCollisionAlgorithm* BoxBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                            const btCollisionObjectWrapper* body0Wrap,
                                                                            const btCollisionObjectWrapper* body1Wrap) {
  // The dispatcher supplies the memory, so the size asked for must be this class's, not that of
  // Bullet's base.
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxBoxAlgorithm));
  return new (memory) BoxBoxAlgorithm(ci, body0Wrap, body1Wrap, insideStep_);
}

void BoxBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                       const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo& dispatchInfo,
                                       btManifoldResult* resultOut) {
  // The call below appends, so without this the second call would count two and the shortcut would
  // be lost.
  manifolds_.resize(0);
  getAllContactManifolds(manifolds_);  // the manifold it made itself, if any
  if (manifolds_.size() != 1) {
    btBoxBoxCollisionAlgorithm::processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
    return;
  }
  btPersistentManifold* manifold = manifolds_[0];
  const auto& box0 = *static_cast<const btBoxShape*>(body0Wrap->getCollisionShape());
  const auto& box1 = *static_cast<const btBoxShape*>(body1Wrap->getCollisionShape());
  const btTransform& pose0 = body0Wrap->getWorldTransform();
  const btTransform& pose1 = body1Wrap->getWorldTransform();
  const bool forTrigger = insideStep_ && (!body0Wrap->getCollisionObject()->hasContactResponse() ||
                                         !body1Wrap->getCollisionObject()->hasContactResponse());
  // With thresholds of 0 and 0.02 this comes to 0.07: a gap of 0.06 still gets Bullet's test, one
  // of 0.08 does not.
  const btScalar reach = resultOut->m_closestPointDistanceThreshold + manifold->getContactBreakingThreshold() + kSpare;
  // Each call tries one box's three axes, hence both orders. A gap that shows only along a slanted
  // edge-to-edge axis is missed, which costs a full test but loses no contact.
  if (!forTrigger &&
      std::max(gapAlong(box0, pose0, box1, pose1), gapAlong(box1, pose1, box0, pose0)) <= reach) {
    btBoxBoxCollisionAlgorithm::processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
    return;
  }
  // What Bullet's does around a test that adds nothing.
  resultOut->setPersistentManifold(manifold);
  resultOut->refreshContactPoints();
}

}  // namespace physics
