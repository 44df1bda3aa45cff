#include "scenes/race_scene/RaceReadout.h"

#include "platform/engine/SceneObject.h"
#include "race/Competators.h"

namespace race_scene {

void addOpponentReadout(engine::SceneObject& gamePlayController) {
  // Racing nicknames, short enough to read on one line over a car at a glance.
  gamePlayController.addComponent<Competators>().Allnames = {
      "Blaze Okafor",   "Nitro Nell",    "Skid Marlowe",  "Turbo Tess",     "Gravel Gus",   "Apex Ada",
      "Redline Rex",    "Drift Dana",    "Burnout Bo",    "Piston Pete",    "Sparky Sal",   "Clutch Kova",
      "Zero-G Zed",     "Loop Lou",      "Rocket Roz",    "Dusty Dynamo",   "Throttle Theo", "Ramp Rider Rui",
      "Kerb Crusher",   "Flash Fenwick", "Chicane Chet",  "Boost Bianca",   "Hairpin Hana", "Quickshift Quinn",
      "Slipstream Sid", "Jumpjet Juno",  "Gearbox Greta", "Mudflap Milo"};
}

}  // namespace race_scene
