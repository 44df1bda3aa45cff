// What drawing a race costs: a level of 500 static pieces with three cars
// driving along it, drawn offscreen at 1280x720 through the GL ES renderer
// with the shadow map on, the camera following the first car.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "bench/BenchFigures.h"
#include "bench/BenchTiming.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTrackPieces = 400;
constexpr int kPillars = 100;  // with the track: 500 static pieces
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;
constexpr double kFrameSeconds = 1.0 / 60.0;

using render::Material;
using render::MeshBuilder;
using render::MeshRenderer;

// The level: a road that snakes left and right, pillars under every fourth
// piece, three cars and a chasing camera. Keeps the centre line so the cars
// can drive along it.
class BenchLevel {
 public:
  void build(engine::Scene& scene) {
    auto& look = scene.system<render::RenderSettings>().look;
    look.fog = {true, look.sky.horizon, 80.f, 400.f};
    const auto road = std::make_shared<Material>(glm::vec4(0.4f, 0.4f, 0.43f, 1.f));
    const auto kerb = std::make_shared<Material>();
    const auto rail = std::make_shared<Material>(glm::vec4(0.9f, 0.6f, 0.1f, 1.f));
    const auto pillar = std::make_shared<Material>(glm::vec4(0.6f, 0.6f, 0.65f, 1.f));
    render::TrackSegmentShape straight, right, left;
    right.curveDegrees = 30.f;
    right.bankDegrees = 6.f;
    left.curveDegrees = -30.f;
    left.bankDegrees = -6.f;
    const render::TrackSegmentShape* pattern[] = {&straight, &right, &straight, &left, &left, &straight, &right};
    const auto pillarMesh = MeshBuilder::box({1.5f, 20.f, 1.5f});

    glm::vec3 at(0.f, 20.f, 0.f);
    glm::quat heading(1.f, 0.f, 0.f, 0.f);
    for (int i = 0; i < kTrackPieces; ++i) {
      const render::TrackSegmentShape& shape = *pattern[i % 7];
      engine::SceneObject& piece = scene.createObject("Track" + std::to_string(i));
      piece.transform().setPositionAndRotation(at, heading);
      piece.addComponent<MeshRenderer>(MeshBuilder::trackSegment(shape), std::vector{road, kerb, rail}).setStatic(true);
      for (int s = 0; s < 8; ++s) {
        const render::TrackPose pose = shape.poseAt(static_cast<float>(s) / 8.f);
        centreLine_.push_back({at + heading * pose.position, heading * pose.rotation});
      }
      if (i % 4 == 0 && i / 4 < kPillars) {
        engine::SceneObject& post = scene.createObject("Pillar");
        post.transform().setPosition(at - glm::vec3(0.f, 10.6f, 0.f));
        post.addComponent<MeshRenderer>(pillarMesh, pillar).setStatic(true);
      }
      const render::TrackPose end = shape.poseAt(1.f);
      at += heading * end.position;
      heading = heading * glm::angleAxis(glm::radians(shape.curveDegrees), glm::vec3(0, 1, 0));
    }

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
  }

  // Puts the cars a little apart along the road and the camera behind the first.
  void place(int frame) {
    for (size_t c = 0; c < cars_.size(); ++c) {
      const render::TrackPose& pose = centreLine_[(frame / 2 + c * 12) % centreLine_.size()];
      const glm::vec3 side = pose.rotation * glm::vec3((static_cast<float>(c) - 1.f) * 2.5f, 0.7f, 0.f);
      cars_[c]->transform().setPositionAndRotation(pose.position + side, pose.rotation);
    }
    const engine::Transform& lead = cars_[0]->transform();
    camera_->transform().setPosition(lead.position() - lead.forward() * 7.f + glm::vec3(0.f, 3.f, 0.f));
    camera_->transform().lookAt(lead.position() + lead.forward() * 4.f);
  }

 private:
  std::vector<render::TrackPose> centreLine_;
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
  engine.registerScene(0, "bench", [&level](engine::Scene& scene) { level.build(scene); });
  engine.loadSceneNow(0);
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
  engine.removeFrameListener(system);

  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  const double frame = median(frameMs);
  figures.push_back({"render_500_pieces_3_cars_fps", 1000.0 / frame, "fps"});
  figures.push_back({"render_500_pieces_3_cars_cpu_per_frame", median(cpuMs), "ms"});
  figures.push_back({"render_500_pieces_3_cars_draw_calls", static_cast<double>(drawCalls), "calls"});
}

const BenchRegistrar kRegistrar("render", runRenderBenchmarks);

}  // namespace
