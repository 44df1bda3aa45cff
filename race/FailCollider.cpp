/*
 * Fails the race through LevelFail when an object tagged Player enters, leaving isPosFail as it
 * is.
 */
#include "race/FailCollider.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneReference.h"
#include "race/GPC.h"

// The leading :: reaches the class, since the member GPC hides its name here.
void FailCollider::onStart() { GPC.reset(engine().find(::GPC::kObjectName)); }

void FailCollider::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (!engine::present(GPC.get(), ::GPC::kObjectName)) return;
  if (auto* controller = GPC->getComponent<::GPC>()) controller->LevelFail();
}
