/*
 * Keeps an image's shape in step with the map's full-screen state, setting it only when it differs
 * and leaving it alone once the map is gone.
 */
#include "platform/minimap/FullScreenIcon.h"

#include "platform/engine/SceneObject.h"
#include "platform/minimap/MiniMap.h"
#include "platform/ui/Image.h"

namespace minimap {

void FullScreenIcon::onLateUpdate() {
  const MiniMap* shown = map.get();
  auto* image = image_.on(object());
  if (!shown || !image) return;
  const auto& wanted = shown->fullScreen() ? back : toFullScreen;
  if (image->shape() != wanted) image->setShape(wanted);
}

}  // namespace minimap
