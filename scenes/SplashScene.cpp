/*
 * Fills the splash scene: the advertising service and its initialiser, an object carrying
 * SplashCode, and a canvas with a backdrop, the title and the tagline.
 */
#include "scenes/SplashScene.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "scenes/RewardParts.h"
#include "scenes/UiBuilder.h"
#include "state/SplashCode.h"

void buildSplashScene(engine::Scene& scene, const GameAssets& assets) {
  // The rewarded-video service first: the initialiser asks it for the first video.
  reward_parts::addAdService(scene);
  reward_parts::addAdInitializer(scene);
  engine::SceneObject& splash = scene.createObject("Splash");
  splash.addComponent<SplashCode>().lenghtuin = 2.f;

  using uibuild::Place;
  engine::SceneObject& canvas = uibuild::canvas(scene, "SplashCanvas", 0);
  uibuild::image(canvas, "Backdrop", Place::fill(), glm::vec4(0.05f, 0.07f, 0.16f, 1.f));
  // Anchors are fractions of the canvas: on the 720 high reference screen the title hangs from y
  // 324 and the tagline from about 446.
  uibuild::text(canvas, "Title", "Gravadrome", 120.f, Place::at({0.5f, 0.45f}, {1100.f, 180.f}));
  uibuild::text(canvas, "Tagline", "stunt racing in the sky", 36.f, Place::at({0.5f, 0.62f}, {900.f, 60.f}),
                ui::HorizontalAlign::Centre, glm::vec4(1.f, 0.75f, 0.3f, 1.f));
}
