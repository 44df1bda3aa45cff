#pragma once
// Bullet's algorithm for two boxes (a car's body over the slabs of a road,
// against a checkpoint's box), which first looks for a gap along the boxes'
// six axes wider than any contact could bridge. Bullet's own test finds no
// contact across such a gap, so the contacts, and the manifold the pair
// keeps, come out as Bullet makes them. A trigger's box gives the solver
// nothing to push against, so inside the world's step its pairs skip the
// test as well (the trigger reports test them after the step): Bullet still
// makes and drops their manifolds when it would, which keeps the order in
// which the solver meets the others' contacts.
// Internal to the physics package.
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>

namespace physics {

class BoxBoxAlgorithm : public btBoxBoxCollisionAlgorithm {
 public:
  struct CreateFunc : public btCollisionAlgorithmCreateFunc {
    // `insideStep` is true while the world steps, false while triggers are tested.
    explicit CreateFunc(const bool& insideStep) : insideStep_(insideStep) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0Wrap,
                                                   const btCollisionObjectWrapper* body1Wrap) override;

   private:
    const bool& insideStep_;
  };

  BoxBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
                  const btCollisionObjectWrapper* body1Wrap, const bool& insideStep)
      : btBoxBoxCollisionAlgorithm(nullptr, ci, body0Wrap, body1Wrap), insideStep_(insideStep) {}

  void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

 private:
  const bool& insideStep_;
  btManifoldArray manifolds_;
};

}  // namespace physics
