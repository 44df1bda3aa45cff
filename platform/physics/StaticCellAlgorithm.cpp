/*
 * Collides a static cell, a compound whose pieces sit in an AABB tree, with another compound,
 * remembering the pieces near that body. CreateFunc chooses between this algorithm and the stock
 * one. processCollision() drops outdated pairs, refreshes the kept contacts, then walks the cell's
 * tree; meetPiece() and meetBodyPieces() narrow the candidates down and run a child algorithm for
 * the pairs that remain. Pieces the body has left are then forgotten. Pairs stay in pieces_
 * between calls so that their contacts persist, and their memory belongs to the dispatcher.
 */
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

// The tree is part of the test because processCollision() walks it without checking for null.
bool staticCell(const btCollisionObjectWrapper& wrap) {
  const btCollisionShape& shape = *wrap.getCollisionShape();
  return wrap.getCollisionObject()->isStaticObject() && shape.isCompound() &&
         static_cast<const btCompoundShape&>(shape).getDynamicAabbTree();
}

// A piece's pose for the pair made below it, as Bullet passes it on.
btTransform piecePreTransform(const btCollisionObjectWrapper& parent, const btTransform& pieceTransform) {
  return parent.m_preTransform ? pieceTransform * *parent.m_preTransform : pieceTransform;
}

// The algorithms sit in memory from the dispatcher, so the destructor is called by hand and the
// block handed back; a plain delete would go to the wrong allocator.
void destroy(btDispatcher& dispatcher, btCollisionAlgorithm* algorithm) {
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
}

// Hands each leaf a tree walk reaches to a function.
template <typename Visit>
struct LeafVisitor : btDbvt::ICollide {
  explicit LeafVisitor(Visit visit) : visit(visit) {}
  // A compound's tree stores the child's index in its leaves, so the number passed on fits
  // getChildShape() and getChildTransform().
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
  // Cell pieces and body pieces both pass through here, so the side is found by comparing
  // collision objects, not assumed from the order of arguments.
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

// The wraps put in the result are locals of the calling functions; without this step the result
// would still point at them after they are gone.
void restoreInResult(btManifoldResult& result, const btCollisionObjectWrapper& wrap,
                     const btCollisionObjectWrapper* was) {
  if (result.getBody0Internal() == wrap.getCollisionObject())
    result.setBody0Wrap(was);
  else
    result.setBody1Wrap(was);
}

}  // namespace

// What one processCollision() call hands down through the two tree walks. It holds references to
// that call's arguments, so it must not be kept beyond it.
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
  // The cell must come first and a compound that is not itself a cell second; two cells, a
  // single-shape body or the opposite order go to the stock algorithm.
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
      // The slot is emptied, not removed, because its position in the array is the body's child
      // index.
      pair = nullptr;
    }
}

void StaticCellAlgorithm::dropAll() {
  for (Piece& piece : pieces_) dropPairs(piece);
  pieces_.clear();
}

// Places a child the first time a call needs it and reuses the result for other cell pieces.
// processCollision() must size the array and clear the placed flags first, or the pose of an
// earlier call would be used.
const StaticCellAlgorithm::BodyPiece& StaticCellAlgorithm::bodyPiece(const Meeting& meeting, int index) {
  BodyPiece& piece = bodyPieces_[index];
  if (!piece.placed) {
    piece.pose = meeting.bodyWrap.getWorldTransform() * meeting.body.getChildTransform(index);
    meeting.body.getChildShape(index)->getAabb(piece.pose, piece.low, piece.high);
    piece.placed = true;
  }
  return piece;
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
    // Pieces are found by child index and have one slot for each child of the body. After a change
    // an index may name another shape or lie past the end, so nothing can be carried over.
    dropAll();
    cellRevision_ = cell.getUpdateRevision();
    bodyRevision_ = body.getUpdateRevision();
  }
  if (cell.getNumChildShapes() == 0) return;

  // Every pair's contacts follow the bodies' new poses.
  for (Piece& piece : pieces_)
    for (btCollisionAlgorithm* pair : piece.pairs) {
      if (!pair) continue;
      // A pair appends its manifolds to the array, so those of the pair before are cleared first.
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
  bodyPieces_.resize(body.getNumChildShapes());
  for (BodyPiece& piece : bodyPieces_) piece.placed = false;
  btVector3 low, high;
  // The cell's tree is in the cell's own frame, so the body's bounds are taken there: with no
  // rotation, a cell at x = 64 and a body spanning 68 to 72 give 4 to 8.
  body.getAabb(cellWrap->getWorldTransform().inverse() * bodyWrap->getWorldTransform(), low, high);
  // The body's tree is walked inside this walk's callback, which is why the two have separate
  // stacks.
  walk(*cell.getDynamicAabbTree(), low - meeting.reach, high + meeting.reach, cellStack_,
       [&](int index) { meetPiece(meeting, index); });

  // Pieces the body has left.
  for (auto piece = pieces_.begin(); piece != pieces_.end();) {
    // This goes over the remembered pieces, not the tree, since the walk does not visit pieces
    // that are now far away. The reach is left out: a piece stays only while its own bounds
    // overlap the body's.
    if (TestAabbAgainstAabb2(piece->low, piece->high, meeting.bodyLow, meeting.bodyHigh)) {
      ++piece;
      continue;
    }
    dropPairs(*piece);
    piece = pieces_.erase(piece);
  }
}

void StaticCellAlgorithm::meetPiece(Meeting& meeting, int index) {
  // pieces_ is kept sorted by child index so that this binary search works; a new piece goes in
  // exactly where the search ended.
  auto at = std::lower_bound(pieces_.begin(), pieces_.end(), index,
                             [](const Piece& piece, int i) { return piece.index < i; });
  if (at == pieces_.end() || at->index != index) {
    // Pose and bounds are worked out once, when the piece is first met, and reused on later calls.
    // That relies on the cell staying where it is.
    Piece met{index, meeting.cellWrap.getWorldTransform() * meeting.cell.getChildTransform(index), {}, {}, {}};
    meeting.cell.getChildShape(index)->getAabb(met.pose, met.low, met.high);
    if (!TestAabbAgainstAabb2(met.low - meeting.reach, met.high + meeting.reach, meeting.bodyLow, meeting.bodyHigh))
      return;
    met.pairs.assign(meeting.body.getNumChildShapes(), nullptr);
    at = pieces_.insert(at, std::move(met));
  } else if (!TestAabbAgainstAabb2(at->low - meeting.reach, at->high + meeting.reach, meeting.bodyLow,
                                   meeting.bodyHigh)) {
    return;
  }
  // Taken after the insertion, which may move the whole array.
  Piece& piece = *at;
  const btTransform preTransform = piecePreTransform(meeting.cellWrap, meeting.cell.getChildTransform(index));
  const btCollisionObjectWrapper pieceWrap(&meeting.cellWrap, meeting.cell.getChildShape(index),
                                           meeting.cellWrap.getCollisionObject(), piece.pose, preTransform, -1, index);
  const btCollisionObjectWrapper* was = putInResult(meeting.result, pieceWrap, index);
  meetBodyPieces(meeting, piece, pieceWrap);
  restoreInResult(meeting.result, pieceWrap, was);
}

void StaticCellAlgorithm::meetBodyPieces(Meeting& meeting, Piece& piece, const btCollisionObjectWrapper& pieceWrap) {
  const btCompoundShape& body = meeting.body;
  if (body.getNumChildShapes() == 0) return;
  btVector3 low, high;
  // The same idea the other way round: the piece's bounds are taken in the body's frame, where the
  // body's tree lives.
  pieceWrap.getCollisionShape()->getAabb(meeting.fromWorldToBody * piece.pose, low, high);
  walk(*body.getDynamicAabbTree(), low - meeting.reach, high + meeting.reach, bodyStack_, [&](int index) {
    const BodyPiece& child = bodyPiece(meeting, index);
    // The tree compared boxes along the body's axes; this compares them along the world's, which
    // can rule out further pairs when the body is turned.
    if (!TestAabbAgainstAabb2(child.low - meeting.reach, child.high + meeting.reach, piece.low, piece.high)) return;
    const btTransform preTransform = piecePreTransform(meeting.bodyWrap, body.getChildTransform(index));
    const btCollisionObjectWrapper childWrap(&meeting.bodyWrap, body.getChildShape(index),
                                             meeting.bodyWrap.getCollisionObject(), child.pose, preTransform, -1, index);
    // A query for the closest points makes its pairs afresh each time.
    const bool closestPoints = meeting.result.m_closestPointDistanceThreshold > 0;
    btCollisionAlgorithm* pair =
        closestPoints ? m_dispatcher->findAlgorithm(&childWrap, &pieceWrap, nullptr, BT_CLOSEST_POINT_ALGORITHMS)
                      : piece.pairs[index];
    if (!pair) pair = piece.pairs[index] = m_dispatcher->findAlgorithm(&childWrap, &pieceWrap, nullptr,
                                                                       BT_CONTACT_POINT_ALGORITHMS);
    // The cell's side already names the piece, put there by meetPiece(); with the child on the
    // other side, new contacts carry both indices.
    const btCollisionObjectWrapper* was = putInResult(meeting.result, childWrap, index);
    pair->processCollision(&childWrap, &pieceWrap, meeting.dispatchInfo, &meeting.result);
    restoreInResult(meeting.result, childWrap, was);
    if (closestPoints) destroy(*m_dispatcher, pair);
  });
  // The body's pieces this piece has left.
  for (int index = 0; index < body.getNumChildShapes(); ++index) {
    btCollisionAlgorithm*& pair = piece.pairs[index];
    if (!pair) continue;
    const BodyPiece& child = bodyPiece(meeting, index);
    if (TestAabbAgainstAabb2(child.low, child.high, piece.low, piece.high)) continue;
    destroy(*m_dispatcher, pair);
    pair = nullptr;
  }
}

}  // namespace physics
