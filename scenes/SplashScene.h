#pragma once

namespace engine {
class Scene;
}

void buildSplashScene(engine::Scene& scene);
