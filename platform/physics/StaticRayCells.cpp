#include "platform/physics/StaticRayCells.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>

namespace physics {
namespace {

// A wheel ray reaches about a metre; cells of a few metres hold a road's
// faces there and little else.
constexpr btScalar kSmallestCell = 3.f;
// A track spread wide gets wider cells, at most this many per leaf.
constexpr btScalar kCellsPerLeaf = 8.f;

}  // namespace

void StaticRayCells::build(btQuantizedBvh& tree, int nodeCount) {
  starts_.clear();
  leaves_.clear();
  leafList_.clear();
  columns_ = rows_ = 0;
  const QuantizedNodeArray& nodes = tree.getQuantizedNodeArray();
  btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
  for (int i = 0; i < nodeCount; ++i) {
    const btQuantizedBvhNode& node = nodes[i];
    if (!node.isLeafNode()) continue;
    Leaf leaf{node.getTriangleIndex(), {}, {}, tree.unQuantize(node.m_quantizedAabbMin), tree.unQuantize(node.m_quantizedAabbMax)};
    for (int axis = 0; axis < 3; ++axis) {
      leaf.quantizedLow[axis] = node.m_quantizedAabbMin[axis];
      leaf.quantizedHigh[axis] = node.m_quantizedAabbMax[axis];
    }
    leafList_.push_back(leaf);
    low.setMin(leafList_.back().low);
    high.setMax(leafList_.back().high);
  }
  if (leafList_.empty()) return;
  const btScalar width = std::max(high.x() - low.x(), kSmallestCell);
  const btScalar depth = std::max(high.z() - low.z(), kSmallestCell);
  cell_ = std::max(kSmallestCell, std::sqrt(width * depth / (kCellsPerLeaf * static_cast<btScalar>(leafList_.size()))));
  originX_ = low.x();
  originZ_ = low.z();
  perCell_ = btScalar(1) / cell_;
  columns_ = static_cast<int>(width / cell_) + 1;
  rows_ = static_cast<int>(depth / cell_) + 1;

  // Counted, then filled: each cell's leaves in the order the tree holds them.
  starts_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<uint32_t> filled(starts_.begin(), starts_.end() - 1);
    for (int leaf = 0; leaf < static_cast<int>(leafList_.size()); ++leaf) {
      int x0, z0, x1, z1;
      span(leafList_[leaf].low, leafList_[leaf].high, x0, z0, x1, z1);
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          const size_t c = static_cast<size_t>(z) * columns_ + x;
          if (pass == 0)
            ++starts_[c + 1];
          else
            leaves_[filled[c]++] = leaf;
        }
    }
    if (pass == 0) {
      for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
      leaves_.resize(starts_.back());
    }
  }
}

void StaticRayCells::span(const btVector3& low, const btVector3& high, int& x0, int& z0, int& x1, int& z1) const {
  // Clamped before it is cut to a whole number, so the cut is the floor. The
  // leaves are filed and looked up by this one mapping, which never runs
  // backwards, so boxes that meet along an axis always share a cell.
  const auto column = [&](btScalar x) {
    return static_cast<int>(std::clamp((x - originX_) * perCell_, btScalar(0), btScalar(columns_ - 1)));
  };
  const auto row = [&](btScalar z) {
    return static_cast<int>(std::clamp((z - originZ_) * perCell_, btScalar(0), btScalar(rows_ - 1)));
  };
  x0 = column(low.x());
  x1 = column(high.x());
  z0 = row(low.z());
  z1 = row(high.z());
}

std::span<const int> StaticRayCells::leavesNear(const btVector3& low, const btVector3& high,
                                                std::vector<int>& scratch) const {
  if (columns_ == 0) return {};
  int x0, z0, x1, z1;
  span(low, high, x0, z0, x1, z1);
  const auto cell = [&](int x, int z) {
    const size_t c = static_cast<size_t>(z) * columns_ + x;
    return std::span<const int>(leaves_.data() + starts_[c], starts_[c + 1] - starts_[c]);
  };
  // One cell's leaves are in order already; a ray across cells merges them,
  // a ray across two (the most) without a sort.
  if (x0 == x1 && z0 == z1) return cell(x0, z0);
  scratch.clear();
  if (x1 - x0 + z1 - z0 == 1) {
    const std::span<const int> first = cell(x0, z0), second = cell(x1, z1);
    std::set_union(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(scratch));
    return scratch;
  }
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const std::span<const int> leaves = cell(x, z);
      scratch.insert(scratch.end(), leaves.begin(), leaves.end());
    }
  std::sort(scratch.begin(), scratch.end());
  scratch.erase(std::unique(scratch.begin(), scratch.end()), scratch.end());
  return scratch;
}

}  // namespace physics
