/*
 * Sums frame times since the panel was enabled into a fill share, held at 1 once seconds have
 * passed.
 */
#include "menu/LoadingBar.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

void LoadingBar::onEnable() {
  elapsed_ = 0.f;
  if (bar) bar->setFillAmount(0.f);
}

void LoadingBar::onUpdate() {
  elapsed_ += engine().time().deltaTime();
  if (bar && seconds > 0.f) bar->setFillAmount(std::min(1.f, elapsed_ / seconds));
}
