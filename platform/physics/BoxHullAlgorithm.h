#pragma once
// Bullet's own algorithm for a box against a convex hull (a car's body over
// the pieces of a bend), which first looks for a gap along the box's three
// axes wider than any contact could bridge. A car's body rides well clear of
// the road under it, so most steps find one and skip the distance search,
// which would have found nothing to add: the contacts, and the manifold the
// pair keeps, come out as Bullet makes them. A trigger volume's hull gives
// the solver nothing to push against, so inside the world's step its pairs
// skip the search as well (the trigger reports test them after the step):
// Bullet still makes and drops their manifolds when it would, which keeps
// the order in which the solver meets the others' contacts.
// Internal to the physics package.
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

namespace physics {

class BoxHullAlgorithm : public btConvexConvexAlgorithm {
 public:
  // Made with the settings of the stock creator it stands in for.
  struct CreateFunc : public btCollisionAlgorithmCreateFunc {
    // `insideStep` is true while the world steps, false while triggers are tested.
    CreateFunc(const btConvexConvexAlgorithm::CreateFunc& stock, const bool& insideStep)
        : stock_(stock), insideStep_(insideStep) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0Wrap,
                                                   const btCollisionObjectWrapper* body1Wrap) override;

   private:
    const btConvexConvexAlgorithm::CreateFunc& stock_;
    const bool& insideStep_;
  };

  BoxHullAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
                   const btCollisionObjectWrapper* body1Wrap, const btConvexConvexAlgorithm::CreateFunc& stock,
                   const bool& insideStep);

  void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

 private:
  bool ownsManifold_;  // as Bullet's: it made the manifold itself, so it refreshes it
  const bool& insideStep_;
};

}  // namespace physics
