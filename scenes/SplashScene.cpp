#include "scenes/SplashScene.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "state/SplashCode.h"

void buildSplashScene(engine::Scene& scene, const GameAssets& assets) {
  engine::SceneObject& splash = scene.createObject("Splash");
  splash.addComponent<SplashCode>().lenghtuin = 2.f;
}
