/*
 * Bounds a convex hull along a box's three axes and runs Bullet's distance search only when the
 * gap between them could still hold a contact. CreateFunc makes an instance for a pair from the
 * stock creator's settings. processCollision sorts out which body is the box, measures the gap,
 * and either hands the call to Bullet or just refreshes the contacts already kept.
 */
#include "platform/physics/BoxHullAlgorithm.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

namespace physics {
namespace {

// Beyond the reach Bullet gives a pair, so rounding in its search cannot
// bring a point back within it.
constexpr btScalar kSpare = 0.05f;

// The widest gap between the box and the hull along one of the box's axes,
// the hull's rounding margin taken off: the shapes lie at least that far apart.
btScalar gapAlongBox(const btBoxShape& box, const btTransform& boxPose, const btConvexHullShape& hull,
                     const btTransform& hullPose) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btMatrix3x3& axes = boxPose.getBasis();
  const btVector3 directions[3] = {axes.getColumn(0), axes.getColumn(1), axes.getColumn(2)};
  // These points carry neither the object's scale nor the hull's margin; the scale is applied to
  // each below and the margin comes off at the end.
  const btVector3* points = hull.getUnscaledPoints();
  const btVector3& scale = hull.getLocalScaling();
  // Starts inside out so the first point sets both ends. A hull with no points would stay so and
  // read as very far away.
  btScalar low[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
  btScalar high[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
  // Each point placed in the world once, then read along the three axes.
  for (int i = 0; i < hull.getNumPoints(); ++i) {
    const btVector3 point = hullPose(points[i] * scale);
    for (int axis = 0; axis < 3; ++axis) {
      const btScalar along = directions[axis].dot(point);
      low[axis] = std::min(low[axis], along);
      high[axis] = std::max(high[axis], along);
    }
  }
  btScalar widest = -BT_LARGE_FLOAT;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar centre = directions[axis].dot(boxPose.getOrigin());
    // One term for the hull lying above the box on this axis, one for below; both are negative
    // when they overlap. A box of half 1 at 0 and a hull from 3 to 5 give 2 and -6, so the gap is
    // 2.
    widest = std::max({widest, low[axis] - (centre + half[axis]), (centre - half[axis]) - high[axis]});
  }
  return widest - hull.getMargin();
}

}  // namespace

btCollisionAlgorithm* BoxHullAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                             const btCollisionObjectWrapper* body0Wrap,
                                                                             const btCollisionObjectWrapper* body1Wrap) {
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxHullAlgorithm));
  // The flag goes on as a reference and is read at each call, so it must outlive the algorithm.
  return new (memory) BoxHullAlgorithm(ci, body0Wrap, body1Wrap, stock_, insideStep_);
}

// With no manifold handed in, Bullet's base makes one at the first processCollision and owns it;
// one handed in belongs to someone else.
BoxHullAlgorithm::BoxHullAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                   const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                                   const btConvexConvexAlgorithm::CreateFunc& stock, const bool& insideStep)
    : btConvexConvexAlgorithm(ci.m_manifold, ci, body0Wrap, body1Wrap, stock.m_pdSolver,
                              stock.m_numPerturbationIterations, stock.m_minimumPointsPerturbationThreshold),
      ownsManifold_(ci.m_manifold == nullptr),
      insideStep_(insideStep) {}

void BoxHullAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                        const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo& dispatchInfo,
                                        btManifoldResult* resultOut) {
  // The first meeting makes the pair's manifold, as Bullet's would.
  auto* manifold = const_cast<btPersistentManifold*>(getManifold());
  // The pair can come in either order. The gap test needs the two told apart, while Bullet still
  // gets them in the order they came.
  const bool boxFirst = body0Wrap->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* boxWrap = boxFirst ? body0Wrap : body1Wrap;
  const btCollisionObjectWrapper* hullWrap = boxFirst ? body1Wrap : body0Wrap;
  const auto& box = *static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
  const auto& hull = *static_cast<const btConvexHullShape*>(hullWrap->getCollisionShape());
  // The margins are added although the gap already leaves them out, which can only cause extra
  // searches. With margins of 0.04 each and thresholds of 0 and 0.02 this is 0.1, so with the
  // spare a gap must pass 0.15 to skip.
  const btScalar reach = box.getMargin() + hull.getMargin() + resultOut->m_closestPointDistanceThreshold +
                         (manifold ? manifold->getContactBreakingThreshold() : btScalar(0));
  const bool forTrigger = insideStep_ && (!body0Wrap->getCollisionObject()->hasContactResponse() ||
                                         !body1Wrap->getCollisionObject()->hasContactResponse());
  // Without a manifold there is nothing to refresh, so even a distant pair or a trigger's goes to
  // Bullet the first time.
  if (!manifold || (!forTrigger && gapAlongBox(box, boxWrap->getWorldTransform(), hull,
                                               hullWrap->getWorldTransform()) <= reach + kSpare)) {
    btConvexConvexAlgorithm::processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
    return;
  }
  // What Bullet's does around a search that adds nothing.
  resultOut->setPersistentManifold(manifold);
  // Refreshing drops kept points that have drifted apart; a manifold handed in is left to its
  // owner.
  if (ownsManifold_) resultOut->refreshContactPoints();
}

}  // namespace physics
