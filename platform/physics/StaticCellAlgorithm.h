#pragma once
// A body's compound against a static group, the cell of the track it is
// over. Bullet meets two compounds with one compound algorithm nested in
// another: for every piece of the cell near the body, an algorithm of its
// own that walks the body's pieces, and each step it walks every slot of
// the cell's hundreds of pieces twice, asks the body for its bounds again
// for each piece it meets and refreshes every contact twice. This does the
// same work once, in Bullet's order: the same pieces meet, their pairs are
// made and dropped at the same moments (so the solver meets the contacts in
// the same order), with the same poses, bounds and contacts.
// Internal to the physics package.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCompoundShape;

namespace physics {

class StaticCellAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  // Takes a static compound against a body's compound, the cell first as
  // the broadphase gives them; leaves any other pair to `stock`.
  struct CreateFunc : public btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(btCollisionAlgorithmCreateFunc& stock) : stock_(stock) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0Wrap,
                                                   const btCollisionObjectWrapper* body1Wrap) override;

   private:
    btCollisionAlgorithmCreateFunc& stock_;
  };

  StaticCellAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* cellWrap,
                      const btCollisionObjectWrapper* bodyWrap);
  ~StaticCellAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* cellWrap, const btCollisionObjectWrapper* bodyWrap,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 private:
  // A piece of the cell the body has come near: where it stands and its
  // bounds (kept: the cell never moves), and its pairs with the body's
  // pieces (by index, null where they are apart).
  struct Piece {
    int index;
    btTransform pose;
    btVector3 low, high;
    std::vector<btCollisionAlgorithm*> pairs;
  };
  // A piece of the body where this step has it, worked out once for all
  // the cell's pieces it meets.
  struct BodyPiece {
    btTransform pose;
    btVector3 low, high;
    bool placed = false;
  };
  // What one step's meeting works with.
  struct Meeting;

  void meetPiece(Meeting& meeting, int index);
  void meetBodyPieces(Meeting& meeting, Piece& piece, const btCollisionObjectWrapper& pieceWrap);
  const BodyPiece& bodyPiece(const Meeting& meeting, int index);
  void dropPairs(Piece& piece);
  void dropAll();

  int cellRevision_;
  int bodyRevision_;
  std::vector<Piece> pieces_;  // by index
  std::vector<BodyPiece> bodyPieces_;
  btNodeStack cellStack_, bodyStack_;
  btManifoldArray manifolds_;
};

}  // namespace physics
