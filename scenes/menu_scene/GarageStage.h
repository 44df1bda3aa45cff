#pragma once
// The lit 3D view behind the menu's panels: the turntable "Garage" with the
// four cars at 0, 90, 180 and 270 degrees, the menu camera "Main Camera" and
// the three poses it glides between.
namespace engine {
class Scene;
}
class VehicleGarage;

namespace menu_scene {

VehicleGarage& buildGarageStage(engine::Scene& scene);

}  // namespace menu_scene
