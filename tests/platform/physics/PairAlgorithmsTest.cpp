/*
 * Steps two Bullet collision worlds side by side, one with the project's pair algorithms and one
 * with Bullet's own, and compares their manifolds bit for bit. Both get the same shapes and poses
 * in the same order, so object numbers and manifold order can be compared too. Only detection
 * runs, no dynamics: the tests set the moving object's pose before each step. Bullet keeps
 * contacts from one step to the next, so the worlds must be stepped together. The shapes are
 * shared by both worlds and must outlive them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/BoxBoxAlgorithm.h"
#include "platform/physics/StaticCellAlgorithm.h"

namespace {

using physics::BoxBoxAlgorithm;
using physics::StaticCellAlgorithm;

// Only x, y and z count; the fourth float is padding. Comparing bits tells 0 from -0, which ==
// would call equal.
bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0; }

// One contact as the solver would read it, and whose pieces made it.
struct Contact {
  btVector3 onA, onB, normal;
  float distance;
  int part0, index0, part1, index1;
};

// The dispatcher's manifolds in its order: which objects, and their contacts.
struct Manifold {
  int body0, body1;
  std::vector<Contact> contacts;
};

// A collision world as the physics world sets Bullet up, with our pair
// algorithms or with Bullet's own.
struct PairWorld {
  explicit PairWorld(bool ours) {
    btDefaultCollisionConstructionInfo info;
    // Bullet takes algorithms from a pool of equal blocks whose size is fixed when the
    // configuration is built, so the largest custom size must be known here, before the dispatcher
    // exists.
    info.m_customCollisionAlgorithmMaxElementSize =
        static_cast<int>(std::max(sizeof(BoxBoxAlgorithm), sizeof(StaticCellAlgorithm)));
    configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    world = std::make_unique<btCollisionWorld>(dispatcher.get(), &broadphase, configuration.get());
    btCollisionAlgorithmCreateFunc* pieceByPiece =
        configuration->getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    if (!ours) {
      // By default Bullet meets two compounds with an algorithm that walks both trees at once. The
      // reference uses the one that takes a compound's children one at a time, nested, as that is
      // the behaviour ours is compared with.
      dispatcher->registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, pieceByPiece);
      return;
    }
    cell = std::make_unique<StaticCellAlgorithm::CreateFunc>(*pieceByPiece);
    dispatcher->registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, cell.get());
    // Hands over the flag itself, not its value of the moment: the box test flips it between steps
    // and expects the algorithm to notice.
    boxBox = std::make_unique<BoxBoxAlgorithm::CreateFunc>(insideStep);
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, boxBox.get());
  }
  ~PairWorld() {
    // Members are destroyed in reverse order, so the objects go before the world, whose destructor
    // would visit dead objects if they were still in it.
    for (auto& object : objects) world->removeCollisionObject(object.get());
  }

  btCollisionObject& addStatic(btCollisionShape& shape, const btTransform& pose, bool trigger = false) {
    btCollisionObject& object = add(shape, pose);
    if (trigger) object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Static objects are filtered to meet only the default group, so they do not pair with each
    // other.
    world->addCollisionObject(&object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
    return object;
  }
  btCollisionObject& addMoving(btCollisionShape& shape) {
    btCollisionObject& object = add(shape, btTransform::getIdentity());
    // A new collision object starts out flagged static; clearing the flags makes it a moving one.
    object.setCollisionFlags(0);
    world->addCollisionObject(&object);
    return object;
  }

  std::vector<Manifold> step() {
    world->performDiscreteCollisionDetection();
    std::vector<Manifold> manifolds;
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold& m = *dispatcher->getManifoldByIndexInternal(i);
      Manifold out{m.getBody0()->getUserIndex(), m.getBody1()->getUserIndex(), {}};
      for (int c = 0; c < m.getNumContacts(); ++c) {
        const btManifoldPoint& p = m.getContactPoint(c);
        out.contacts.push_back({p.m_positionWorldOnA, p.m_positionWorldOnB, p.m_normalWorldOnB, p.getDistance(),
                                p.m_partId0, p.m_index0, p.m_partId1, p.m_index1});
      }
      manifolds.push_back(std::move(out));
    }
    return manifolds;
  }

  bool insideStep = true;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  btDbvtBroadphase broadphase;
  std::unique_ptr<btCollisionWorld> world;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> cell, boxBox;
  // Held by pointer because the world keeps the addresses, which must survive the vector's growth.
  std::vector<std::unique_ptr<btCollisionObject>> objects;

 private:
  btCollisionObject& add(btCollisionShape& shape, const btTransform& pose) {
    objects.push_back(std::make_unique<btCollisionObject>());
    btCollisionObject& object = *objects.back();
    object.setCollisionShape(&shape);
    object.setWorldTransform(pose);
    // The object is already in the list, so numbers start at 1 and objects[0] has 1. They match
    // between the worlds, where addresses would differ.
    object.setUserIndex(static_cast<int>(objects.size()));
    return object;
  }
};

void expectSame(const std::vector<Manifold>& ours, const std::vector<Manifold>& bullets, int step) {
  // A failed ASSERT leaves only this function, not the test's loop. Sizes are checked before the
  // indexing below relies on them.
  ASSERT_EQ(ours.size(), bullets.size()) << "step " << step;
  for (size_t i = 0; i < ours.size(); ++i) {
    ASSERT_EQ(ours[i].body0, bullets[i].body0) << "step " << step << " manifold " << i;
    ASSERT_EQ(ours[i].body1, bullets[i].body1) << "step " << step << " manifold " << i;
    ASSERT_EQ(ours[i].contacts.size(), bullets[i].contacts.size()) << "step " << step << " manifold " << i;
    for (size_t c = 0; c < ours[i].contacts.size(); ++c) {
      const Contact& a = ours[i].contacts[c];
      const Contact& b = bullets[i].contacts[c];
      ASSERT_TRUE(sameBits(a.onA, b.onA) && sameBits(a.onB, b.onB) && sameBits(a.normal, b.normal))
          << "step " << step << " manifold " << i << " contact " << c;
      ASSERT_EQ(a.distance, b.distance) << "step " << step;
      ASSERT_EQ(std::vector<int>({a.part0, a.index0, a.part1, a.index1}),
                std::vector<int>({b.part0, b.index0, b.part1, b.index1}))
          << "step " << step;
    }
  }
}

// A cell of road: tilted slabs and bent hulls end to end, rails beside them.
struct Cell {
  Cell() {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> tilt(-0.2f, 0.2f);
    btVector3 at(0.f, 0.f, 0.f);
    for (int piece = 0; piece < 30; ++piece) {
      const btQuaternion turn(btVector3(0, 1, 0), 0.25f * std::sin(piece * 0.5f));
      const btTransform pose(turn * btQuaternion(btVector3(1, 0, 0), tilt(random)), at);
      if (piece % 3 == 1) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The rows at z = -5 and 5 shift sideways by 0.05 * 25 = 1.25 and the middle row by 0,
        // which bends the hull. Passing false puts off the bounds, which are then computed once
        // after the loop.
        for (float z : {-5.f, 0.f, 5.f})
          for (float x : {-4.f, 4.f})
            for (float y : {0.f, -0.5f}) hull->addPoint(btVector3(x + 0.05f * z * z, y + 0.02f * z, z), false);
        hull->recalcLocalAabb();
        addPiece(std::move(hull), pose);
      } else {
        addPiece(std::make_unique<btBoxShape>(btVector3(4.f, 0.25f, 5.f)), pose);
      }
      // A rail starts at 4.15 - 0.15 = 4.0, flush with the slab's edge, and its half length of 5.2
      // reaches a little past the slab's 5. Every piece thus adds three children: the slab or
      // hull, then two rails.
      for (float side : {-1.f, 1.f})
        addPiece(std::make_unique<btBoxShape>(btVector3(0.15f, 0.5f, 5.2f)),
                 pose * btTransform(btQuaternion::getIdentity(), btVector3(side * 4.15f, 0.25f, 0.f)));
      tops.push_back(pose);
      at += quatRotate(turn, btVector3(0.f, 0.f, 10.f)) + btVector3(0.f, tilt(random), 0.f);
    }
  }
  void addPiece(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
    compound.addChildShape(pose, shape.get());
    pieces.push_back(std::move(shape));
  }
  btCompoundShape compound;
  std::vector<std::unique_ptr<btCollisionShape>> pieces;
  std::vector<btTransform> tops;
};

// A car's body: a box below its centre of mass and a cabin above it.
struct Body {
  Body() {
    // The compound points at this object's own boxes, so a Body must not be copied or moved.
    compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.f, -0.3f, 0.f)), &chassis);
    compound.addChildShape(btTransform(btQuaternion(btVector3(1, 0, 0), 0.1f), btVector3(0.f, 0.5f, -0.3f)), &cabin);
  }
  btBoxShape chassis{btVector3(1.f, 0.4f, 2.f)};
  btBoxShape cabin{btVector3(0.8f, 0.3f, 1.f)};
  btCompoundShape compound;
};

TEST(StaticCellAlgorithm, MeetsABodyAsBulletsNestedCompoundsDo) {
  Cell cell;
  Body body;
  PairWorld ours(true), bullets(false);
  for (PairWorld* world : {&ours, &bullets}) {
    world->addStatic(cell.compound, btTransform::getIdentity());
    world->addMoving(body.compound);
  }
  std::mt19937 random(9);
  std::uniform_real_distribution<float> wobble(-1.f, 1.f);
  int touching = 0;
  for (int step = 0; step < 900; ++step) {
    // Along the road, now riding it, now ploughing into slabs, rails and
    // hulls, turned every way; now and then far off the cell, and once a
    // piece of the cell is taken away.
    const btTransform& top = cell.tops[(step / 30) % cell.tops.size()];
    const float along = -5.f + (step % 30) / 3.f;
    btVector3 at = top(btVector3(3.5f * std::sin(step * 0.05f), 0.9f * std::sin(step * 0.17f) + 0.3f, along));
    // The road is about 300 long, so 500 further on the pair ends, and the return tests a fresh
    // start.
    if (step % 97 < 5) at += btVector3(0.f, 0.f, 500.f);
    // The fixed 1 keeps the axis from being zero, which could not be normalised. One turn is made
    // for both worlds.
    const btQuaternion turn(btVector3(wobble(random), 1.f, wobble(random)).normalized(), 0.6f * wobble(random));
    if (step == 450) {
      for (PairWorld* world : {&ours, &bullets}) {
        btCompoundShape& shape = static_cast<btCompoundShape&>(*world->objects[0]->getCollisionShape());
        // The shape is shared, so the child is removed once, while each world refreshes its own
        // bounds. With three children per piece, index 7 is the first rail of the third piece;
        // Bullet moves the last child into the gap.
        if (world == &ours) shape.removeChildShapeByIndex(7);
        world->world->updateSingleAabb(world->objects[0].get());
      }
    }
    for (PairWorld* world : {&ours, &bullets}) world->objects[1]->setWorldTransform(btTransform(turn, at));
    const std::vector<Manifold> mine = ours.step();
    expectSame(mine, bullets.step(), step);
    for (const Manifold& m : mine) touching += !m.contacts.empty();
  }
  // Two worlds in which nothing touched would agree as well, so agreement means something only
  // with enough contacts.
  EXPECT_GT(touching, 300) << "the body should meet the road often";
}

TEST(BoxBoxAlgorithm, GivesBulletsContactsAndSkipsATriggersInsideTheStep) {
  btBoxShape slab(btVector3(4.f, 0.25f, 5.f)), post(btVector3(0.3f, 2.f, 0.3f)), car(btVector3(1.f, 0.5f, 2.f));
  PairWorld ours(true), bullets(false);
  for (PairWorld* world : {&ours, &bullets}) {
    world->addStatic(slab, btTransform(btQuaternion(btVector3(1, 0, 0), 0.1f), btVector3(0, 0, 0)));
    world->addStatic(post, btTransform(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(3, 1, 3)));
    world->addStatic(slab, btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 20)), true);
    // Added last, so the car is objects[3] below, after the slab, the post and the trigger.
    world->addMoving(car);
  }
  std::mt19937 random(4);
  std::uniform_real_distribution<float> wobble(-1.f, 1.f);
  int touching = 0;
  for (int step = 0; step < 1500; ++step) {
    // Over the slab and the post, grazing, deep in and just clear; then
    // through the trigger, first as the world's step meets it, then (after
    // a few steps away, which clear the contacts Bullet kept) as the
    // trigger reports test it.
    const bool trigger = step >= 1000;
    // Steps 1000 to 1249 cross the trigger with the flag on, 1250 to 1254 are away, and from 1255
    // it is crossed with the flag off.
    ours.insideStep = step < 1250;
    const bool away = step >= 1250 && step < 1255;
    const btVector3 at = btVector3(4.5f * std::sin(step * 0.07f), 0.6f + 1.2f * std::sin(step * 0.23f),
                                   3.f * std::cos(step * 0.05f) + (trigger ? 20.f : 0.f) + (away ? 500.f : 0.f));
    const btQuaternion turn(btVector3(wobble(random), 1.f, wobble(random)).normalized(), 0.8f * wobble(random));
    for (PairWorld* world : {&ours, &bullets}) world->objects[3]->setWorldTransform(btTransform(turn, at));
    const std::vector<Manifold> mine = ours.step(), theirs = bullets.step();
    if (away) continue;
    // Bullet's own manifolds can hold contacts with a trigger, so expectSame does not fit here;
    // only the number of manifolds has to agree.
    if (trigger && ours.insideStep) {
      // The manifolds Bullet makes, empty.
      ASSERT_EQ(mine.size(), theirs.size()) << "step " << step;
      for (const Manifold& m : mine) ASSERT_TRUE(m.contacts.empty()) << "step " << step;
      continue;
    }
    expectSame(mine, theirs, step);
    for (const Manifold& m : mine) touching += !m.contacts.empty();
  }
  EXPECT_GT(touching, 400) << "the car should meet the boxes often";
}

}  // namespace
