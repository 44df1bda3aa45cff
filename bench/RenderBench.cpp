// What drawing a race costs: the longest shipped level's track, built by the
// game's own track builder, with three cars driving along it, drawn offscreen
// at 1280x720 through the GL ES renderer with the shadow map on, the camera
// following the first car. Then what a ghost adds: the race's own
// see-through ghost driving just ahead of the first car, in view, each view
// drawn once with it and once without.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "app/AssetFolder.h"
#include "bench/BenchFigures.h"
#include "bench/BenchTiming.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/vehicle/Waypoint.h"
#include "replay/PoseTrack.h"
#include "scenes/levels/LevelRoster.h"
#include "scenes/levels/TrackBuilder.h"
#include "scenes/levels/TrackLook.h"
#include "scenes/race_scene/RaceGhost.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kDrawnLevel = 3;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;
constexpr double kFrameSeconds = 1.0 / 60.0;

using render::Material;
using render::MeshBuilder;
using render::MeshRenderer;

// The level as the race builds it, three cars and a chasing camera. Keeps the
// drivers' path so the cars can drive along it.
class BenchLevel {
 public:
  // False, with the reason, when the level file cannot be read.
  bool build(engine::Scene& scene, std::string& error) {
    const std::filesystem::path file = levels::LevelRoster::scan(findAssetFolder() / "levels").file(kDrawnLevel);
    const auto track = levels::buildTrackFile(scene, file, levels::TrackLook::standard(), kDrawnLevel, true, error);
    if (!track) return false;
    for (const vehicle::Waypoint& point : track->waypoints) centreLine_.push_back(point.position);
    pieces_ = static_cast<int>(scene.objects().size());

    const render::CarMeshes car = MeshBuilder::car();
    const auto parts = std::make_shared<Material>();
    const glm::vec4 paints[] = {{0.9f, 0.1f, 0.1f, 1.f}, {0.1f, 0.4f, 0.9f, 1.f}, {0.1f, 0.8f, 0.2f, 1.f}};
    for (const glm::vec4& paint : paints) {
      engine::SceneObject& body = scene.createObject("Car");
      body.addComponent<MeshRenderer>(car.body, std::vector{std::make_shared<Material>(paint), parts});
      for (const glm::vec3& wheel : car.wheelCentres) {
        engine::SceneObject& w = scene.createObject("Wheel", &body);
        w.transform().setLocalPosition(wheel);
        w.addComponent<MeshRenderer>(car.wheel, parts);
      }
      cars_.push_back(&body);
    }
    engine::SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag(render::Camera::kMainCameraTag);
    camera.addComponent<render::Camera>();
    camera_ = &camera;
    scene.createObject("Sun").addComponent<render::DirectionalLight>().setDirection({0.4f, -1.f, 0.5f});
    return true;
  }

  int trackObjects() const { return pieces_; }

  // A line two points ahead of the first car, as the ghost's run: one pose
  // every PoseTrack::kSampleSeconds of race time, keeping pace with place()
  // counted from frame 0 at `fromSeconds`.
  replay::PoseTrack lineAhead(double fromSeconds) const {
    replay::PoseTrack line;
    for (int i = 0; i < 4000; ++i) {
      const double seconds = std::max(0.0, i * replay::PoseTrack::kSampleSeconds - fromSeconds);
      const size_t at = (static_cast<size_t>(seconds / kFrameSeconds / 4.0) + 2) % (centreLine_.size() - 1);
      const glm::vec3 ahead = centreLine_[at + 1] - centreLine_[at];
      const glm::quat heading = engine::Transform::lookRotation(glm::length(ahead) > 0.f ? ahead : glm::vec3(0, 0, 1));
      line.add({centreLine_[at] + heading * glm::vec3(0.f, 0.7f, 0.f), heading});
    }
    return line;
  }

  // Puts the cars a little apart along the road and the camera behind the first.
  void place(int frame) {
    for (size_t c = 0; c < cars_.size(); ++c) {
      const size_t at = (frame / 4 + c * 3) % (centreLine_.size() - 1);
      const glm::vec3 ahead = centreLine_[at + 1] - centreLine_[at];
      const glm::quat heading = engine::Transform::lookRotation(glm::length(ahead) > 0.f ? ahead : glm::vec3(0, 0, 1));
      const glm::vec3 side = heading * glm::vec3((static_cast<float>(c) - 1.f) * 2.5f, 0.7f, 0.f);
      cars_[c]->transform().setPositionAndRotation(centreLine_[at] + side, heading);
    }
    const engine::Transform& lead = cars_[0]->transform();
    camera_->transform().setPosition(lead.position() - lead.forward() * 7.f + glm::vec3(0.f, 3.f, 0.f));
    camera_->transform().lookAt(lead.position() + lead.forward() * 4.f);
  }

 private:
  std::vector<glm::vec3> centreLine_;
  int pieces_ = 0;
  std::vector<engine::SceneObject*> cars_;
  engine::SceneObject* camera_ = nullptr;
};

void runRenderBenchmarks(std::vector<BenchFigure>& figures) {
  // Offscreen unless the caller chose a driver (to watch it in a window).
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  render::WindowOptions options;
  options.title = "render benchmark";
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;
  std::string error;
  const auto window = render::Window::open(options, error);
  const auto renderer = window ? render::GlRenderer::create(*window, error) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "render benchmark skipped: %s\n", error.c_str());
    return;
  }

  engine::ManualClock clock;
  engine::Engine engine(clock);
  BenchLevel level;
  bool built = false;
  engine.registerScene(0, "bench", [&](engine::Scene& scene) { built = level.build(scene, error); });
  engine.loadSceneNow(0);
  if (!built) {
    std::fprintf(stderr, "render benchmark skipped: %s\n", error.c_str());
    return;
  }
  render::RenderSystem system(engine, *renderer);
  engine.addFrameListener(system);

  std::vector<double> cpuMs, frameMs;
  long drawCalls = 0;
  for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
    level.place(frame);
    clock.advance(kFrameSeconds);
    const Stopwatch whole;
    engine.frame();
    const double cpu = whole.seconds();
    // Wait for the GPU too, so the frame rate counts the pictures really made.
    glFinish();
    if (frame < kWarmUpFrames) continue;
    cpuMs.push_back(cpu * 1e3);
    frameMs.push_back(whole.seconds() * 1e3);
    drawCalls = renderer->lastCounters().drawCalls;
  }

  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  const double frame = median(frameMs);
  figures.push_back({"render_level3_track_objects", static_cast<double>(level.trackObjects()), "objects"});
  figures.push_back({"render_level3_3_cars_fps", 1000.0 / frame, "fps"});
  figures.push_back({"render_level3_3_cars_cpu_per_frame", median(cpuMs), "ms"});
  figures.push_back({"render_level3_3_cars_draw_calls", static_cast<double>(drawCalls), "calls"});

  // Each view drawn twice, with the ghost and without it, in turns, so the
  // track in view and the machine's load fall on both alike.
  const replay::PoseTrack line = level.lineAhead(physics::PhysicsWorld::of(engine.scene()).stepCount() * engine::Time::kFixedStep);
  engine::SceneObject& ghost = race_scene::addGhost(engine.scene(), line, 0);
  std::vector<double> withCpu, withoutCpu, withFrame, withoutFrame;
  long ghostCalls = 0;
  for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
    for (const bool shown : {frame % 2 == 0, frame % 2 != 0}) {
      ghost.setActive(shown);
      level.place(frame);
      clock.advance(kFrameSeconds / 2);
      const Stopwatch whole;
      engine.frame();
      const double cpu = whole.seconds() * 1e3;
      glFinish();
      if (frame < kWarmUpFrames) continue;
      (shown ? withCpu : withoutCpu).push_back(cpu);
      (shown ? withFrame : withoutFrame).push_back(whole.seconds() * 1e3);
      ghostCalls += shown ? renderer->lastCounters().drawCalls : -renderer->lastCounters().drawCalls;
    }
  }
  engine.removeFrameListener(system);
  figures.push_back({"render_level3_ghost_cpu_per_frame", median(withCpu) - median(withoutCpu), "ms"});
  figures.push_back({"render_level3_ghost_frame", median(withFrame) - median(withoutFrame), "ms"});
  figures.push_back({"render_level3_ghost_draw_calls", static_cast<double>(ghostCalls) / kMeasuredFrames, "calls"});
}

const BenchRegistrar kRegistrar("render", runRenderBenchmarks);

}  // namespace
