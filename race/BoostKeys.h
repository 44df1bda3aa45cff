#pragma once
// The boost key (Shift, a gamepad shoulder) is the nitro button's press and
// release. Like the button, it acts only while the button is shown. It sits
// on the race controller's object next to GPC.
#include "platform/engine/Component.h"
#include "platform/engine/Neighbour.h"

class GPC;

class BoostKeys : public engine::Component {
 protected:
  void onUpdate() override;

 private:
  engine::Neighbour<GPC> gpc_;
};
