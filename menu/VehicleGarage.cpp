/*
 * Eases the turntable, the four bars and the camera toward their targets every frame, and handles
 * picking, previewing and buying colours. The select methods only record a choice and switch
 * buttons; onUpdate then does the moving, reading vehicleNumber, targetAngleRotY and mainPosBool.
 * Ownership lives in the preferences under one key per car and colour, so the buttons and lock
 * markers are worked out from there. A purchase applies to the pair vehicleNumber and colorNumber
 * left by the latest selections.
 */
#include "menu/VehicleGarage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneReference.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "state/PrefKeys.h"

namespace {

// The clamp keeps a long frame from overshooting: a rate of 3 over 0.5 s gives t = 1.5, which
// lands exactly on b.
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

// Eases an angle the short way round, so 350 -> 10 turns 20 degrees, not 340.
float lerpAngle(float a, float b, float t) {
  // The remainder lies within -180..180: for 350 -> 10, -340 becomes 20, and t = 0.5 gives 360.
  // The result is not wrapped back below 360.
  const float difference = std::remainder(b - a, 360.f);
  return a + difference * std::clamp(t, 0.f, 1.f);
}

void show(engine::SceneObject* object, bool shown) {
  if (object) object->setActive(shown);
}

// A key never written reads as 0, so a colour counts as not owned until a 1 is stored.
bool owned(engine::PreferenceStore& prefs, int car, int colour) {
  return prefs.getInt(prefkeys::CarColorKey(car, colour), 0) == 1;
}

}  // namespace

void VehicleGarage::onCreate() {
  currentAngleY = transform().localRotation().y;
  engine::PreferenceStore& prefs = engine().prefs();
  for (int car = 0; car < prefkeys::kVehicleCount; ++car) prefs.setInt(prefkeys::CarColorKey(car, 0), 1);
  // Starts at colour 1 because colour 0 has no lock marker.
  for (int car = 0; car < prefkeys::kVehicleCount; ++car)
    for (int colour = 1; colour < prefkeys::kColoursPerVehicle; ++colour)
      if (owned(prefs, car, colour)) show(lockOf(car, colour), false);
}

// Null when the car is out of range or a link in the chain is absent; show() accepts that, so
// callers need no check.
engine::SceneObject* VehicleGarage::lockOf(int car, int colour) const {
  if (car < 0 || car >= static_cast<int>(carInspectors.size()) || !carInspectors[car]) return nullptr;
  engine::SceneObject* button = carInspectors[car]->child(static_cast<size_t>(colour));
  return button ? button->child(1) : nullptr;
}

void VehicleGarage::onUpdate() {
  const float dt = engine().time().deltaTime();
  const float t = dt * speedOfRotation;
  // Blends plain numbers, not the short way round: 0 -> 270 turns the full 270 degrees. The result
  // is kept in currentAngleY as the next frame's start.
  const float yaw = lerp(currentAngleY, targetAngleRotY, t);
  transform().setLocalEulerAngles({0.f, yaw, 0.f});
  currentAngleY = yaw;

  // A car without a specs entry leaves the bars at their last values.
  if (vehicleNumber >= 0 && vehicleNumber < static_cast<int>(carSpecsCollection.size())) {
    const carSpecs& target = carSpecsCollection[vehicleNumber];
    power = lerp(power, target.power, t);
    suspension = lerp(suspension, target.suspension, t);
    grip = lerp(grip, target.grip, t);
    torque = lerp(torque, target.torque, t);
  }
  for (auto [bar, value] : {std::pair{powerBarImg, power}, std::pair{suspensionBarImg, suspension},
                            std::pair{gripBarImg, grip}, std::pair{torqueBarImg, torque}})
    if (bar) bar->setFillAmount(value);

  glideCamera(dt);
}

void VehicleGarage::glideCamera(float dt) {
  if (!camTransform) return;
  // Outside the garage panel mainPosBool has no effect: the camera heads for the main menu pose,
  // also when no panel is set.
  const bool inGarage = vehiclePanel && vehiclePanel->activeSelf();
  const engine::Transform* target = inGarage ? (mainPosBool ? mainPos : ColorPos) : MainMenuPos;
  if (!target) return;
  // At 60 frames a second t is 0.05, so each frame covers a twentieth of the remaining way and the
  // glide slows as it nears the pose.
  const float t = dt * kCameraRate;
  const glm::vec3 from = camTransform->position();
  const glm::vec3 to = target->position();
  camTransform->setPosition({lerp(from.x, to.x, t), lerp(from.y, to.y, t), lerp(from.z, to.z, t)});
  const glm::vec3 angles = camTransform->eulerAngles();
  const glm::vec3 goal = target->eulerAngles();
  camTransform->setEulerAngles(
      {lerpAngle(angles.x, goal.x, t), lerpAngle(angles.y, goal.y, t), lerpAngle(angles.z, goal.z, t)});
}

void VehicleGarage::selectCar(int vehicle_Number) {
  // Runs before the range check, so a number that matches no inspector hides them all. A number
  // without a material then returns with the previous car still selected. The turntable's target
  // angle is not set here.
  for (size_t i = 0; i < carInspectors.size(); ++i) show(carInspectors[i], static_cast<int>(i) == vehicle_Number);
  if (vehicle_Number < 0 || vehicle_Number >= static_cast<int>(carMaterials.size())) {
    engine::Log::error("missing scene object: carMaterials entry " + std::to_string(vehicle_Number));
    return;
  }
  currentMaterial = carMaterials[vehicle_Number];
  vehicleNumber = vehicle_Number;
  // The colour buttons speak of the car on show: a colour tapped on the last
  // car must not be offered, or charged, for this one.
  show(buyColorBtn, false);
  show(selectColorBtn, true);
}

void VehicleGarage::selectColorOfMaterial(int colorNo) {
  // Remembered for buyColorFunction, which takes no argument.
  colorNumber = colorNo;
  if (vehicleNumber >= static_cast<int>(carColorsCollection.size()) || colorNo < 0 ||
      colorNo >= static_cast<int>(carColorsCollection[vehicleNumber].myColors.size())) {
    engine::Log::error("missing scene object: colour " + std::to_string(colorNo) + " of car " +
                       std::to_string(vehicleNumber));
    return;
  }
  // Painted before ownership is looked up, so a colour not yet bought can be previewed on the car.
  if (currentMaterial) currentMaterial->setColor(carColorsCollection[vehicleNumber].myColors[colorNo]);
  if (owned(engine().prefs(), vehicleNumber, colorNo)) {
    show(buyColorBtn, false);
    show(selectColorBtn, true);
    if (colorNo != 0) show(lockOf(vehicleNumber, colorNo), false);
  } else {
    show(buyColorBtn, true);
    show(selectColorBtn, false);
  }
}

void VehicleGarage::buyColorFunction() {
  engine::PreferenceStore& prefs = engine().prefs();
  // A balance of 99 stops here with the buttons unchanged; 100 is just enough and leaves 0.
  if (prefs.getInt(prefkeys::kTotalXp, 0) < kColourPrice) return;
  // A colour already owned costs nothing again.
  if (!owned(prefs, vehicleNumber, colorNumber)) {
    // The ownership mark and the new balance are both set before the one save, so they are written
    // out together.
    prefs.setInt(prefkeys::CarColorKey(vehicleNumber, colorNumber), 1);
    prefs.setInt(prefkeys::kTotalXp, prefs.getInt(prefkeys::kTotalXp, 0) - kColourPrice);
    prefs.save();
  }
  show(lockOf(vehicleNumber, colorNumber), false);
  show(buyColorBtn, false);
  show(selectColorBtn, true);
}

void VehicleGarage::cameraPosChange(bool isMain) { mainPosBool = isMain; }
