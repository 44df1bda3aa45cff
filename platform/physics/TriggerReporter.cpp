#include "platform/physics/TriggerReporter.h"

#include <cstdint>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/Rigidbody.h"

namespace physics {
namespace {

// Collects the colliders of one body that really overlap a trigger.
class TriggerContacts : public btCollisionWorld::ContactResultCallback {
 public:
  explicit TriggerContacts(const btCollisionObject& trigger) : trigger_(trigger) {}

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper* wrap1, int, int) override {
    // Near misses within Bullet's contact margin come too; only touching counts.
    if (point.getDistance() > 0.f) return 0.f;
    // The body's side is a piece of its compound; climb to the piece that is a collider.
    const btCollisionObjectWrapper* side = wrap0->getCollisionObject() == &trigger_ ? wrap1 : wrap0;
    while (side && !ColliderRecord::of(side->getCollisionShape())) side = side->m_parent;
    if (side) found.push_back(ColliderRecord::of(side->getCollisionShape()));
    return 0.f;
  }

  std::vector<ColliderRecord*> found;

 private:
  const btCollisionObject& trigger_;
};

// The record of a trigger volume, or null for any other object.
ColliderRecord* volumeOf(const btCollisionObject& object) {
  if (object.getUserIndex() != static_cast<int>(BulletOwner::Collider)) return nullptr;
  auto* record = static_cast<ColliderRecord*>(object.getUserPointer());
  return record->trigger ? record : nullptr;
}

// A report held by handles: an earlier report may switch its colliders off.
struct PendingReport {
  TriggerPhase phase;
  engine::Weak<PhysicsCollider> trigger;
  engine::Weak<PhysicsCollider> other;
  uint64_t triggerSerial;
  uint64_t otherSerial;
};

// The objects that hear about a collider's reports: its own and its body's
// (none when they are one), held in place: every report of every step asks.
struct Listeners {
  engine::Weak<engine::SceneObject> own, body;
};

Listeners listenersOf(PhysicsCollider& collider) {
  Listeners objects{&collider.object(), nullptr};
  if (Rigidbody* body = collider.attachedRigidbody(); body && &body->object() != &collider.object())
    objects.body.reset(&body->object());
  return objects;
}

bool hearsNothing(const engine::Component& c, TriggerPhase phase) {
  switch (phase) {
    case TriggerPhase::Enter: return c.hearsNoTriggerEnter();
    case TriggerPhase::Stay: return c.hearsNoTriggerStay();
    case TriggerPhase::Exit: return c.hearsNoTriggerExit();
  }
  return false;
}

// `components` is the caller's, kept from report to report to spare an allocation each.
void tell(engine::SceneObject& listener, TriggerPhase phase, const engine::Weak<PhysicsCollider>& about,
          std::vector<engine::Weak<engine::Component>>& components) {
  // Held by handles: a report may destroy the components after it.
  components.clear();
  for (const auto& c : listener.components())
    if (!hearsNothing(*c, phase)) components.emplace_back(c.get());
  for (const auto& handle : components) {
    engine::Component* c = handle.get();
    PhysicsCollider* other = about.get();
    if (!c || !other || !c->isActiveAndEnabled()) continue;
    switch (phase) {
      case TriggerPhase::Enter: c->onTriggerEnter(*other); break;
      case TriggerPhase::Stay: c->onTriggerStay(*other); break;
      case TriggerPhase::Exit: c->onTriggerExit(*other); break;
    }
  }
}

}  // namespace

void TriggerReporter::report(btCollisionWorld& world) {
  // The broadphase last ran before integration, before triggers carried by
  // bodies followed them: bring it to the new poses.
  world.updateAabbs();
  world.computeOverlappingPairs();
  deliver(tracker_.update(findOverlaps(world)));
}

std::vector<TriggerPair> TriggerReporter::findOverlaps(btCollisionWorld& world) {
  // Bounding-box candidates from the broadphase's pairs, a few per car
  // however many volumes the track holds, then the narrow phase for each.
  std::vector<TriggerPair> overlaps;
  btOverlappingPairCache& pairs = *world.getPairCache();
  for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i) {
    const btBroadphasePair& pair = pairs.getOverlappingPairArrayPtr()[i];
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    ColliderRecord* record = volumeOf(*a);
    btCollisionObject* other = b;
    if (!record) {
      record = volumeOf(*b);
      other = a;
    }
    if (!record || other->getUserIndex() != static_cast<int>(BulletOwner::Rigidbody)) continue;
    if (static_cast<Rigidbody*>(other->getUserPointer()) == record->body) continue;
    TriggerContacts contacts(*record->object);
    if (!settled(*record, *other, contacts.found)) world.contactPairTest(record->object.get(), other, contacts);
    for (ColliderRecord* member : contacts.found) overlaps.push_back({record, member});
  }
  return overlaps;
}

bool TriggerReporter::settled(const ColliderRecord& volume, const btCollisionObject& body,
                              std::vector<ColliderRecord*>& members) {
  // A box with its centre or a corner of its core inside the volume by more
  // than rounding overlaps it for sure, where Bullet's test would count it
  // only after its narrow phase (for a hull, a costly search for how deep);
  // one beyond a face by more than the volume's rounding and that surely
  // does not touch it.
  constexpr btScalar kRounding = 0.01f;
  const int type = volume.shape->getShapeType();
  if ((type != CONVEX_HULL_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE) || !body.getCollisionShape()->isCompound())
    return false;
  const auto& compound = *static_cast<const btCompoundShape*>(body.getCollisionShape());
  auto found = faces_.find(&volume);
  if (found == faces_.end())
    found = type == BOX_SHAPE_PROXYTYPE
                ? faces_.try_emplace(&volume, *static_cast<const btBoxShape*>(volume.shape.get())).first
                : faces_.try_emplace(&volume, *static_cast<const btConvexHullShape*>(volume.shape.get())).first;
  const VolumeFaces& faces = found->second;
  const btTransform toVolume = volume.object->getWorldTransform().inverse() * body.getWorldTransform();
  const size_t before = members.size();
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    const btCollisionShape* child = compound.getChildShape(i);
    if (child->getShapeType() != BOX_SHAPE_PROXYTYPE || !ColliderRecord::of(child)) return false;
    const auto& box = *static_cast<const btBoxShape*>(child);
    const btTransform boxInVolume = toVolume * compound.getChildTransform(i);
    if (faces.holdsPartOf(box, boxInVolume, kRounding)) {
      members.push_back(ColliderRecord::of(child));
    } else if (!faces.clear(box, boxInVolume, kRounding)) {
      members.resize(before);  // Bullet's test decides for the whole body
      return false;
    }
  }
  return true;
}

void TriggerReporter::deliver(const std::vector<TriggerEvent>& events) {
  std::vector<PendingReport> reports;
  reports.reserve(events.size());
  for (const TriggerEvent& e : events)
    reports.push_back({e.phase, e.pair.trigger->collider, e.pair.other->collider, e.pair.trigger->order.serial,
                       e.pair.other->order.serial});
  // The serial tells a collider that left and came back from one that stayed.
  const auto stillIn = [](const engine::Weak<PhysicsCollider>& handle, uint64_t serial) {
    const PhysicsCollider* c = handle.get();
    return c && c->record_ && c->record_->order.serial == serial && c->record_->inWorld();
  };
  for (const PendingReport& report : reports) {
    if (!stillIn(report.trigger, report.triggerSerial) || !stillIn(report.other, report.otherSerial)) continue;
    const Listeners triggerSide = listenersOf(*report.trigger);
    const Listeners otherSide = listenersOf(*report.other);
    for (const auto* listener : {&triggerSide.own, &triggerSide.body})
      if (*listener) tell(**listener, report.phase, report.other, hearing_);
    for (const auto* listener : {&otherSide.own, &otherSide.body})
      if (*listener) tell(**listener, report.phase, report.trigger, hearing_);
  }
}

}  // namespace physics
