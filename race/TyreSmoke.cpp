/*
 * Keeps a list of puffs that the late update ages, removes and adds to from the parent car's
 * WheelSlip. Before a draw, the object is pinned to the origin and rebuild() makes each puff a
 * camera-facing disc. Position, age and strength are the only stored state; size and opacity are
 * worked out from them at each rebuild.
 */
#include "race/TyreSmoke.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "race/WheelSlip.h"

namespace race {
namespace {

constexpr float kRise = 0.7f;      // m/s
constexpr float kStartSize = 0.5f;  // metres across
constexpr float kEndSize = 2.6f;
constexpr int kRim = 8;

}  // namespace

void TyreSmoke::onLateUpdate() {
  const engine::SceneObject* car = object().parent();
  if (!car) return;
  const float dt = engine().time().deltaTime();
  for (Puff& puff : puffs_) {
    puff.age += dt;
    puff.position.y += kRise * dt;
  }
  // Removing old puffs before adding new ones frees room under the limit, and keeps age / kLife
  // below 1 for rebuild().
  std::erase_if(puffs_, [](const Puff& p) { return p.age >= kLife; });
  const WheelSlip slip = WheelSlip::of(*car, controller_.on(*car), body_.on(*car));
  // The timer runs on between slides, so a slide after a pause smokes at once.
  sinceLast_ += dt;
  if (slip.sliding && sinceLast_ >= kEvery) {
    // The timer restarts from zero, so one long frame gives one pair of puffs, not several. At 60
    // frames a second a pair comes every fourth frame, about 0.067 s apart.
    sinceLast_ = 0.f;
    // At the limit new puffs are dropped and old ones kept. Two every 0.067 s over a 1.6 s life
    // would be 48, so a long slide does reach 40.
    for (const glm::vec3& contact : slip.rearContacts)
      if (puffs_.size() < kMaxPuffs) puffs_.push_back({contact + slip.up * 0.2f, 0.f, slip.strength});
  }
}

void TyreSmoke::onPrepareDraw() {
  transform().setPositionAndRotation(glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
  auto* drawn = object().getComponent<render::MeshRenderer>();
  // With no puffs left rebuild() doesn't run, so the renderer is turned off to keep the last mesh
  // from showing.
  if (drawn) drawn->setEnabled(!puffs_.empty());
  if (!puffs_.empty()) rebuild();
}

void TyreSmoke::rebuild() {
  auto* drawn = object().getComponent<render::MeshRenderer>();
  if (!drawn) return;
  // The camera is looked up again only when the remembered one is gone or inactive, which follows
  // a change of camera without a search every frame.
  if (!camera_ || !camera_->isActiveAndEnabled()) {
    engine::SceneObject* tagged = engine().findWithTag(render::Camera::kMainCameraTag);
    camera_.reset(tagged ? tagged->getComponent<render::Camera>() : nullptr);
  }
  const render::Camera* camera = camera_.get();
  if (!camera) return;
  const glm::vec3 right = camera->transform().right(), up = camera->transform().up();
  const glm::vec3 facing = -camera->transform().forward();
  std::vector<render::Vertex> vertices;
  std::vector<uint32_t> indices;
  for (const Puff& puff : puffs_) {
    const float t = puff.age / kLife;
    // The square root swells a puff quickly at first: at 0.4 s, a quarter of its life, it is
    // already 1.55 m across.
    const float size = kStartSize + (kEndSize - kStartSize) * std::sqrt(t);
    // Opacity falls evenly with age: strength 0.5 at half its life gives 37.
    const auto alpha = static_cast<uint8_t>(std::clamp(150.f * puff.strength * (1.f - t), 0.f, 255.f));
    // Each puff adds nine vertices, a centre and eight on the rim, so the second puff's base is 9.
    // Its indices count from there, and the modulo joins the last rim vertex to the first.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({puff.position, facing, glm::u8vec4(255, 255, 255, alpha)});
    for (int i = 0; i < kRim; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kRim;
      const glm::vec3 at = puff.position + (right * std::cos(a) + up * std::sin(a)) * (size * 0.5f);
      // The rim is fully transparent, so blending from the centre gives a soft edge without a
      // texture.
      vertices.push_back({at, facing, glm::u8vec4(255, 255, 255, 0)});
    }
    // Seen from the camera the rim runs counter-clockwise: front faces.
    for (int i = 0; i < kRim; ++i)
      indices.insert(indices.end(), {base, base + 1 + static_cast<uint32_t>(i),
                                     base + 1 + static_cast<uint32_t>((i + 1) % kRim)});
  }
  drawn->setMesh(std::make_shared<const render::Mesh>(std::move(vertices), std::move(indices),
                                                      std::vector<render::Submesh>{}));
}

}  // namespace race
