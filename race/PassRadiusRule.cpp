/*
 * Picks the radius from one class-wide flag, so every driver given this rule switches together.
 */
#include "race/PassRadiusRule.h"

#include "platform/vehicle/AiDriver.h"
#include "state/EnemyRebornState.h"

namespace race {

void passRadiusRule(vehicle::AiDriver& driver) {
  driver.setPassRadius(EnemyRebornState::IsSlowCollider ? kSlowZonePassRadius : kOpenPassRadius);
}

}  // namespace race
