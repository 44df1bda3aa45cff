/*
 * Draws a square PNG of each level from straight above. The level entries are loaded first, then
 * the folder is made, then one window and one GL renderer are opened, which all the levels share.
 * Each level gets an engine and a scene of its own: the track and the camera are built, one frame
 * is run, and the render system takes the screenshot. An empty string from the drawing step means
 * success. A failed level is reported and the loop goes on, so the exit code tells that at least
 * one failed.
 */
#include "trials/LevelPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/minimap/MiniMap.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "race/MiniMapSetUp.h"
#include "scenes/levels/LevelSky.h"
#include "scenes/levels/TrackBuilder.h"
#include "scenes/levels/TrackLayout.h"
#include "trials/LevelFiles.h"

namespace trials {
namespace {

constexpr int kSide = 480;           // pixels, square
// Added to half of the level's longer side, so the view that must fit is 80 m wider than the
// level.
constexpr float kMargin = 40.f;      // metres of ground round the level in the picture
constexpr float kDepthBelow = 800.f; // how far under the camera's height the view still draws

// The least height of the camera, not a limit on it: a wide level is drawn from higher up.
float ceilingOf(int level) { return level == race::kBigLevel ? race::kBigLevelMapCeiling : race::kMapCeiling; }

// Builds the level with a camera over it, draws it and writes the picture.
std::string draw(render::GlRenderer& gl, const LevelFiles::Entry& entry, const std::filesystem::path& file,
                 float& height) {
  const levels::TrackLayout layout = levels::TrackLayout::build(entry.spec);
  const glm::vec3 low = layout.boundsMin(), high = layout.boundsMax();
  const float fieldOfView = minimap::MiniMap::Settings{}.fieldOfView;
  const float halfSpan = 0.5f * std::max(high.x - low.x, high.z - low.z) + kMargin;
  // Half the view's width on the ground is height times the tangent of half the field of view, and
  // the picture is square, so the longer side decides. With a 90 degree field, a level 1000 m long
  // has a half span of 540 and needs 540 m, which wins over a ceiling of 350.
  height = std::max(ceilingOf(entry.number), halfSpan / std::tan(glm::radians(fieldOfView * 0.5f)));

  engine::ManualClock clock;
  engine::Engine engine(clock);
  // The scene function captures by reference, so the layout's bounds, the entry and the height
  // must still be alive when the scene is loaded below.
  engine.registerScene(0, "level picture", [&](engine::Scene& scene) {
    const levels::TrackLook look = levels::TrackLook::forLevel(entry.spec.look);
    const levels::BuiltTrack track = levels::buildTrack(scene, entry.spec, look, entry.number);
    levels::applyLevelSky(scene, entry.spec.look, track.groundHeight);
    // Set after the sky is applied, so that this has the last word on fog.
    scene.system<render::RenderSettings>().look.fog.enabled = false;
    scene.createObject("Sun").addComponent<render::DirectionalLight>().setDirection(
        glm::normalize(glm::vec3(-0.3f, -1.f, 0.4f)));
    engine::SceneObject& camera = scene.createObject("MapCamera");
    camera.setTag(render::Camera::kMainCameraTag);
    auto& view = camera.addComponent<render::Camera>();
    view.setFieldOfView(fieldOfView);
    view.setClipPlanes(1.f, height + kDepthBelow);
    // The height counts from the level's highest point, so the far plane lies 800 m below that
    // point.
    const glm::vec3 over(0.5f * (low.x + high.x), high.y + height, 0.5f * (low.z + high.z));
    // Straight down with north (+Z) up, as the mini-map shows it.
    camera.transform().setPositionAndRotation(over, engine::Transform::lookRotation({0.f, -1.f, 0.f}, {0.f, 0.f, 1.f}));
  });
  engine.loadSceneNow(0);
  clock.advance(1.0 / 60.0);
  engine.frame();
  render::RenderSystem system(engine, gl);
  return system.takeScreenshot(file);
}

}  // namespace

int LevelPictures::run(const levels::LevelRoster& roster, const std::vector<int>& numbers,
                       const std::filesystem::path& folder, std::ostream& out, std::ostream& errors) {
  std::optional<LevelFiles> files = LevelFiles::load(roster, numbers, errors);
  if (!files) return LevelFiles::kBroken;
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is no error.
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    errors << "gravadrome: cannot make the folder " << folder.string() << ": " << made.message() << "\n";
    return 1;
  }
  // No display is needed: SDL's offscreen driver draws through EGL, unless the caller chose a driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  std::unique_ptr<render::Window> window = render::Window::open({"Gravadrome", kSide, kSide, false, false}, error);
  // Without a window the renderer stays null, so one test below covers both failures and `error`
  // holds the reason.
  std::unique_ptr<render::GlRenderer> gl = window ? render::GlRenderer::create(*window, error) : nullptr;
  if (!gl) {
    errors << "gravadrome: no renderer for the level pictures: " << error << "\n";
    return 1;
  }
  int code = 0;
  for (const LevelFiles::Entry& entry : files->entries()) {
    char name[32];
    // Padded to two digits: level 4 becomes level04.png.
    std::snprintf(name, sizeof name, "level%02d.png", entry.number);
    float height = 0.f;
    const std::string problem = draw(*gl, entry, folder / name, height);
    if (!problem.empty()) {
      errors << "gravadrome: level " << entry.number << ": " << problem << "\n";
      code = 1;
      continue;
    }
    char line[160];
    std::snprintf(line, sizeof line, "level %d \"%s\": %s, from %.0f m\n", entry.number, entry.spec.name.c_str(),
                  (folder / name).string().c_str(), height);
    out << line;
  }
  return code;
}

}  // namespace trials
