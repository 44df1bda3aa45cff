/*
 * Shows the image only while GPCState::isBoost is set and, as frames are drawn, fills it with a
 * ring of thin triangles. The streaks depend only on the frame number and their index, so a given
 * frame gives the same picture each time.
 */
#include "race/SpeedLines.h"

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"
#include "state/GPCState.h"

namespace race {
namespace {

// Numbers from the frame alone, so drawing never touches the game's random numbers.
float hashed(long frame, int streak, int what) {
  // The last argument gives one streak several unrelated values in a frame: 0 for its angle, 1 for
  // its start, 2 for its length and 3 for its width.
  const float x = std::sin(static_cast<float>(frame * 131 + streak * 17 + what * 7) * 12.9898f) * 43758.5453f;
  return x - std::floor(x);
}

}  // namespace

void SpeedLines::onUpdate() {
  auto* image = image_.on(object());
  if (!image) return;
  image->setEnabled(GPCState::isBoost);
}

void SpeedLines::onPrepareDraw() {
  auto* image = image_.on(object());
  if (!image) return;
  const long frame = engine().time().frameCount();
  // An odd frame keeps the previous streaks, unless the image has no shape yet.
  if (!GPCState::isBoost || (image->shape() && frame % 2 != 0)) return;
  ui::Shape streaks;
  for (int i = 0; i < kStreaks; ++i) {
    // Each streak stays in its own slice of about 13.8 degrees (360 / 26), so the random shift
    // never leaves a large gap in the ring.
    const float angle = glm::two_pi<float>() * (static_cast<float>(i) + hashed(frame, i, 0)) / kStreaks;
    const glm::vec2 way(std::cos(angle), std::sin(angle));
    const glm::vec2 across(-way.y, way.x);
    // From near the screen's edge outwards, a sliver widening as it goes.
    const float inner = 0.3f + 0.1f * hashed(frame, i, 1), outer = inner + 0.1f + 0.12f * hashed(frame, i, 2);
    const float width = 0.002f + 0.003f * hashed(frame, i, 3);
    const glm::vec2 centre(0.5f);
    // The tip is 0.3 to 0.4 from the centre and the wide end up to 0.62, past the square's edge at
    // 0.5. The width goes to both sides, so the end is twice as wide.
    streaks.polygon({centre + way * inner, centre + way * outer + across * width, centre + way * outer - across * width});
  }
  image->setShape(std::make_shared<const ui::Shape>(std::move(streaks)));
}

}  // namespace race
