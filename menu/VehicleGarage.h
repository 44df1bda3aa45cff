#pragma once
// The garage on the turntable "Garage": four cars 90 degrees apart turn
// smoothly to the chosen one, four bars (power, suspension, grip, torque)
// fill toward its figures, the menu camera glides between the main menu's,
// the garage's and the paint shop's poses, and the paint shop colours the
// chosen car's body: colour 0 of every car is free, any other costs 100
// coins once and stays owned.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace render {
class Material;
}
namespace ui {
class Image;
}

class VehicleGarage : public engine::Component {
 public:
  static constexpr int kColourPrice = 100;
  // How fast the camera covers its way to the next pose, per second.
  static constexpr float kCameraRate = 3.f;

  struct carColors {
    std::vector<glm::vec4> myColors;  // by colour number
  };
  struct carSpecs {
    float power = 0.f;
    float suspension = 0.f;
    float grip = 0.f;
    float torque = 0.f;
  };

  engine::SceneObject* vehiclePanel = nullptr;
  float targetAngleRotY = 0.f;
  float speedOfRotation = 2.f;
  std::vector<render::Material*> carMaterials;
  std::vector<engine::SceneObject*> carInspectors;  // child c (c >= 1) is colour c; its child 1 the lock
  std::vector<carColors> carColorsCollection;
  std::vector<carSpecs> carSpecsCollection;
  ui::Image* powerBarImg = nullptr;
  ui::Image* suspensionBarImg = nullptr;
  ui::Image* gripBarImg = nullptr;
  ui::Image* torqueBarImg = nullptr;
  bool mainPosBool = true;
  engine::SceneObject* selectColorBtn = nullptr;
  engine::SceneObject* buyColorBtn = nullptr;
  engine::Transform* camTransform = nullptr;
  engine::Transform* mainPos = nullptr;
  engine::Transform* ColorPos = nullptr;
  engine::Transform* MainMenuPos = nullptr;

  void selectCar(int vehicle_Number);
  void selectColorOfMaterial(int colorNo);
  void buyColorFunction();
  void cameraPosChange(bool isMain);

  int selectedCar() const { return vehicleNumber; }
  float currentAngle() const { return currentAngleY; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  // The lock marker of colour `colour` of car `car`: child 1 of its colour button.
  engine::SceneObject* lockOf(int car, int colour) const;
  void glideCamera(float dt);

  float currentAngleY = 0.f;
  render::Material* currentMaterial = nullptr;
  float power = 0.f;
  float suspension = 0.f;
  float grip = 0.f;
  float torque = 0.f;
  int vehicleNumber = 0;
  int colorNumber = 0;
};
