#pragma once
// The loading panel's progress bar: fills from empty to full over the wait
// before the race loads, counting game time from when the panel shows.
#include "platform/engine/Component.h"

namespace ui {
class Image;
}

class LoadingBar : public engine::Component {
 public:
  ui::Image* bar = nullptr;
  float seconds = 4.f;

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  float elapsed_ = 0.f;
};
