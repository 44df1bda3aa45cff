#include "platform/physics/StaticCellAlgorithm.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btAabbUtil2.h>

namespace physics {
namespace {

bool staticCell(const btCollisionObjectWrapper& wrap) {
  const btCollisionShape& shape = *wrap.getCollisionShape();
  return wrap.getCollisionObject()->isStaticObject() && shape.isCompound() &&
         static_cast<const btCompoundShape&>(shape).getDynamicAabbTree();
}

// A piece's pose for the pair made below it, as Bullet passes it on.
btTransform piecePreTransform(const btCollisionObjectWrapper& parent, const btTransform& pieceTransform) {
  return parent.m_preTransform ? pieceTransform * *parent.m_preTransform : pieceTransform;
}

void destroy(btDispatcher& dispatcher, btCollisionAlgorithm* algorithm) {
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
}

// Hands each leaf a tree walk reaches to a function.
template <typename Visit>
struct LeafVisitor : btDbvt::ICollide {
  explicit LeafVisitor(Visit visit) : visit(visit) {}
  void Process(const btDbvtNode* leaf) override { visit(leaf->dataAsInt); }
  Visit visit;
};

template <typename Visit>
void walk(const btDbvt& tree, const btVector3& low, const btVector3& high, btNodeStack& stack, Visit visit) {
  LeafVisitor<Visit> visitor(visit);
  tree.collideTVNoStackAlloc(tree.m_root, btDbvtVolume::FromMM(low, high), stack, visitor);
}

// Puts `wrap` in the result on the side of its object, naming the piece;
// gives back what was there.
const btCollisionObjectWrapper* putInResult(btManifoldResult& result, const btCollisionObjectWrapper& wrap,
                                            int index) {
  if (result.getBody0Internal() == wrap.getCollisionObject()) {
    const btCollisionObjectWrapper* was = result.getBody0Wrap();
    result.setBody0Wrap(&wrap);
    result.setShapeIdentifiersA(-1, index);
    return was;
  }
  const btCollisionObjectWrapper* was = result.getBody1Wrap();
  result.setBody1Wrap(&wrap);
  result.setShapeIdentifiersB(-1, index);
  return was;
}

void restoreInResult(btManifoldResult& result, const btCollisionObjectWrapper& wrap,
                     const btCollisionObjectWrapper* was) {
  if (result.getBody0Internal() == wrap.getCollisionObject())
    result.setBody0Wrap(was);
  else
    result.setBody1Wrap(was);
}

}  // namespace

struct StaticCellAlgorithm::Meeting {
  const btCollisionObjectWrapper& cellWrap;
  const btCollisionObjectWrapper& bodyWrap;
  const btCompoundShape& cell;
  const btCompoundShape& body;
  const btDispatcherInfo& dispatchInfo;
  btManifoldResult& result;
  btVector3 reach;               // the result's distance threshold, on every axis
  btVector3 bodyLow, bodyHigh;   // the body's bounds in the world
  btTransform fromWorldToBody;
};

btCollisionAlgorithm* StaticCellAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
    const btCollisionObjectWrapper* body1Wrap) {
  if (!staticCell(*body0Wrap) || staticCell(*body1Wrap) || !body1Wrap->getCollisionShape()->isCompound())
    return stock_.CreateCollisionAlgorithm(ci, body0Wrap, body1Wrap);
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(StaticCellAlgorithm));
  return new (memory) StaticCellAlgorithm(ci, body0Wrap, body1Wrap);
}

StaticCellAlgorithm::StaticCellAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* cellWrap,
                                         const btCollisionObjectWrapper* bodyWrap)
    : btActivatingCollisionAlgorithm(ci, cellWrap, bodyWrap),
      cellRevision_(static_cast<const btCompoundShape*>(cellWrap->getCollisionShape())->getUpdateRevision()),
      bodyRevision_(static_cast<const btCompoundShape*>(bodyWrap->getCollisionShape())->getUpdateRevision()) {}

StaticCellAlgorithm::~StaticCellAlgorithm() { dropAll(); }

void StaticCellAlgorithm::dropPairs(Piece& piece) {
  for (btCollisionAlgorithm*& pair : piece.pairs)
    if (pair) {
      destroy(*m_dispatcher, pair);
      pair = nullptr;
    }
}

void StaticCellAlgorithm::dropAll() {
  for (Piece& piece : pieces_) dropPairs(piece);
  pieces_.clear();
}

StaticCellAlgorithm::Piece& StaticCellAlgorithm::pieceAt(int index, int bodyPieces) {
  const auto at = std::lower_bound(pieces_.begin(), pieces_.end(), index,
                                   [](const Piece& piece, int i) { return piece.index < i; });
  if (at != pieces_.end() && at->index == index) return *at;
  return *pieces_.insert(at, Piece{index, std::vector<btCollisionAlgorithm*>(bodyPieces, nullptr)});
}

void StaticCellAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  for (Piece& piece : pieces_)
    for (btCollisionAlgorithm* pair : piece.pairs)
      if (pair) pair->getAllContactManifolds(manifolds);
}

void StaticCellAlgorithm::processCollision(const btCollisionObjectWrapper* cellWrap,
                                           const btCollisionObjectWrapper* bodyWrap,
                                           const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
  const auto& cell = *static_cast<const btCompoundShape*>(cellWrap->getCollisionShape());
  const auto& body = *static_cast<const btCompoundShape*>(bodyWrap->getCollisionShape());
  // A piece joined or left: every pair goes, as Bullet's would.
  if (cell.getUpdateRevision() != cellRevision_ || body.getUpdateRevision() != bodyRevision_) {
    dropAll();
    cellRevision_ = cell.getUpdateRevision();
    bodyRevision_ = body.getUpdateRevision();
  }
  if (cell.getNumChildShapes() == 0) return;

  // Every pair's contacts follow the bodies' new poses.
  for (Piece& piece : pieces_)
    for (btCollisionAlgorithm* pair : piece.pairs) {
      if (!pair) continue;
      manifolds_.resize(0);
      pair->getAllContactManifolds(manifolds_);
      for (int m = 0; m < manifolds_.size(); ++m)
        if (manifolds_[m]->getNumContacts()) {
          resultOut->setPersistentManifold(manifolds_[m]);
          resultOut->refreshContactPoints();
          resultOut->setPersistentManifold(nullptr);
        }
    }

  const btScalar threshold = resultOut->m_closestPointDistanceThreshold;
  Meeting meeting{*cellWrap, *bodyWrap, cell, body, dispatchInfo, *resultOut, btVector3(threshold, threshold, threshold),
                  {}, {}, bodyWrap->getWorldTransform().inverse()};
  body.getAabb(bodyWrap->getWorldTransform(), meeting.bodyLow, meeting.bodyHigh);
  btVector3 low, high;
  body.getAabb(cellWrap->getWorldTransform().inverse() * bodyWrap->getWorldTransform(), low, high);
  walk(*cell.getDynamicAabbTree(), low - meeting.reach, high + meeting.reach, cellStack_,
       [&](int index) { meetPiece(meeting, index); });

  // Pieces the body has left.
  btVector3 pieceLow, pieceHigh;
  for (auto piece = pieces_.begin(); piece != pieces_.end();) {
    cell.getChildShape(piece->index)
        ->getAabb(cellWrap->getWorldTransform() * cell.getChildTransform(piece->index), pieceLow, pieceHigh);
    if (TestAabbAgainstAabb2(pieceLow, pieceHigh, meeting.bodyLow, meeting.bodyHigh)) {
      ++piece;
      continue;
    }
    dropPairs(*piece);
    piece = pieces_.erase(piece);
  }
}

void StaticCellAlgorithm::meetPiece(Meeting& meeting, int index) {
  const btCollisionShape& shape = *meeting.cell.getChildShape(index);
  const btTransform& transform = meeting.cell.getChildTransform(index);
  const btTransform pose = meeting.cellWrap.getWorldTransform() * transform;
  btVector3 low, high;
  shape.getAabb(pose, low, high);
  if (!TestAabbAgainstAabb2(low - meeting.reach, high + meeting.reach, meeting.bodyLow, meeting.bodyHigh)) return;
  const btTransform preTransform = piecePreTransform(meeting.cellWrap, transform);
  const btCollisionObjectWrapper pieceWrap(&meeting.cellWrap, &shape, meeting.cellWrap.getCollisionObject(), pose,
                                           preTransform, -1, index);
  Piece& piece = pieceAt(index, meeting.body.getNumChildShapes());
  const btCollisionObjectWrapper* was = putInResult(meeting.result, pieceWrap, index);
  meetBodyPieces(meeting, piece, pieceWrap, low, high);
  restoreInResult(meeting.result, pieceWrap, was);
}

void StaticCellAlgorithm::meetBodyPieces(Meeting& meeting, Piece& piece, const btCollisionObjectWrapper& pieceWrap,
                                         const btVector3& pieceLow, const btVector3& pieceHigh) {
  const btCompoundShape& body = meeting.body;
  if (body.getNumChildShapes() == 0) return;
  const btTransform& bodyPose = meeting.bodyWrap.getWorldTransform();
  btVector3 low, high;
  pieceWrap.getCollisionShape()->getAabb(meeting.fromWorldToBody * pieceWrap.getWorldTransform(), low, high);
  walk(*body.getDynamicAabbTree(), low - meeting.reach, high + meeting.reach, bodyStack_, [&](int index) {
    const btCollisionShape& shape = *body.getChildShape(index);
    const btTransform& transform = body.getChildTransform(index);
    const btTransform pose = bodyPose * transform;
    btVector3 childLow, childHigh;
    shape.getAabb(pose, childLow, childHigh);
    if (!TestAabbAgainstAabb2(childLow - meeting.reach, childHigh + meeting.reach, pieceLow, pieceHigh)) return;
    const btTransform preTransform = piecePreTransform(meeting.bodyWrap, transform);
    const btCollisionObjectWrapper childWrap(&meeting.bodyWrap, &shape, meeting.bodyWrap.getCollisionObject(), pose,
                                             preTransform, -1, index);
    // A query for the closest points makes its pairs afresh each time.
    const bool closestPoints = meeting.result.m_closestPointDistanceThreshold > 0;
    btCollisionAlgorithm* pair =
        closestPoints ? m_dispatcher->findAlgorithm(&childWrap, &pieceWrap, nullptr, BT_CLOSEST_POINT_ALGORITHMS)
                      : piece.pairs[index];
    if (!pair) pair = piece.pairs[index] = m_dispatcher->findAlgorithm(&childWrap, &pieceWrap, nullptr,
                                                                       BT_CONTACT_POINT_ALGORITHMS);
    const btCollisionObjectWrapper* was = putInResult(meeting.result, childWrap, index);
    pair->processCollision(&childWrap, &pieceWrap, meeting.dispatchInfo, &meeting.result);
    restoreInResult(meeting.result, childWrap, was);
    if (closestPoints) destroy(*m_dispatcher, pair);
  });
  // The body's pieces this piece has left.
  for (int index = 0; index < body.getNumChildShapes(); ++index) {
    btCollisionAlgorithm*& pair = piece.pairs[index];
    if (!pair) continue;
    btVector3 childLow, childHigh;
    body.getChildShape(index)->getAabb(bodyPose * body.getChildTransform(index), childLow, childHigh);
    if (TestAabbAgainstAabb2(childLow, childHigh, pieceLow, pieceHigh)) continue;
    destroy(*m_dispatcher, pair);
    pair = nullptr;
  }
}

}  // namespace physics
