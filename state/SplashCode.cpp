/*
 * On creation sets a delayed call that loads the menu scene.
 */
#include "state/SplashCode.h"

#include "platform/engine/Engine.h"
#include "state/SceneIndex.h"

void SplashCode::onCreate() { invoke("NextScene", lenghtuin, [this] { NextScene(); }); }

void SplashCode::NextScene() { engine().loadScene(scene_index::Menu); }
