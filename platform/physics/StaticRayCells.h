#pragma once
// The leaves of a static ray mesh's tree filed by square cells of the
// ground, for the short rays wheels cast straight down: a ray looks at the
// few leaves filed where it runs instead of walking the tree from its root.
// The leaves come out in the tree's own order, the order in which its walk
// meets them, so a ray that meets two faces at the same distance keeps the
// same one. Internal to the physics package.
#include <cstdint>
#include <span>
#include <vector>

#include <LinearMath/btVector3.h>

class btQuantizedBvh;

namespace physics {

class StaticRayCells {
 public:
  // A leaf of the tree: its triangle and its box, quantized as the tree
  // holds it and unpacked as the tree's walk unpacks it.
  struct Leaf {
    int triangle;
    unsigned short quantizedLow[3], quantizedHigh[3];
    btVector3 low, high;
  };

  // Files every leaf among the tree's first `nodeCount` nodes by its box.
  void build(btQuantizedBvh& tree, int nodeCount);
  // Each leaf (an index for leaf()) filed in a cell that the box from `low`
  // to `high` reaches across the ground, in tree order, once each: the cell's
  // own list when the box lies in one, else merged into `scratch`.
  std::span<const int> leavesNear(const btVector3& low, const btVector3& high, std::vector<int>& scratch) const;
  const Leaf& leaf(int index) const { return leafList_[index]; }

 private:
  // The cell columns and rows from `low` to `high`, clamped to the grid.
  void span(const btVector3& low, const btVector3& high, int& x0, int& z0, int& x1, int& z1) const;

  btScalar cell_ = 1.f;
  btScalar perCell_ = 1.f;  // cells a metre
  btScalar originX_ = 0.f, originZ_ = 0.f;
  int columns_ = 0, rows_ = 0;
  std::vector<Leaf> leafList_;  // in tree order
  // The leaves of cell c are leaves_[starts_[c] .. starts_[c + 1]), in tree order.
  std::vector<uint32_t> starts_;
  std::vector<int> leaves_;
};

}  // namespace physics
