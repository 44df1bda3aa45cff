#include "scenes/levels/TrackLook.h"

namespace levels {

namespace {

TrackLook makeStandard() {
  auto make = [](const glm::vec4& color, const char* name) { return std::make_shared<render::Material>(color, name); };
  TrackLook look;
  look.road = make({0.32f, 0.33f, 0.36f, 1.f}, "Road");
  look.kerb = make({1.f, 1.f, 1.f, 1.f}, "Kerb");
  look.structure = make({0.62f, 0.64f, 0.7f, 1.f}, "TrackStructure");
  look.arch = make({0.15f, 0.2f, 0.55f, 1.f}, "Arch");
  look.banner = make({1.f, 1.f, 1.f, 1.f}, "Banner");
  look.nitro = make({0.1f, 0.75f, 1.f, 1.f}, "Nitro");
  look.hazard = make({0.95f, 0.55f, 0.1f, 1.f}, "Hazard");
  look.signColor = {1.f, 0.f, 0.f, 1.f};
  return look;
}

}  // namespace

const TrackLook& TrackLook::standard() {
  static const TrackLook look = makeStandard();
  return look;
}

}  // namespace levels
