#include "race/FailCollider.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "race/GPC.h"
#include "race/SceneLookup.h"

void FailCollider::onStart() { GPC.reset(engine().find(::GPC::kObjectName)); }

void FailCollider::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (!race::present(GPC.get(), ::GPC::kObjectName)) return;
  if (auto* controller = GPC->getComponent<::GPC>()) controller->LevelFail();
}
