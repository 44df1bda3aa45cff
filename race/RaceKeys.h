#pragma once
// Keys and gamepad buttons for what the HUD's buttons do: pause and resume
// (P, Escape, the Android back key, Start), reset (R, Back), camera (C, Y).
// It sits on the race controller's object next to GPC.
#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"

class GPC;

class RaceKeys : public engine::Component {
 protected:
  void onUpdate() override;

 private:
  engine::Neighbour<GPC> gpc_;
};
