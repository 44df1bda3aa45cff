#pragma once
// The race camera: it follows the player's car (the active object tagged
// "Player") at a distance and a height, swinging round behind it with some
// lag, and eases its field of view towards a target. It moves its own
// object's transform; whatever draws the scene reads fieldOfView().
//
// Each frame, in its late per-frame work: the zone rule hook runs (even
// without a car), then the camera places itself for its view mode; in the
// behind-the-car mode the field-of-view hook runs first.
//
// Something else may move the camera between two of its frames (a respawn
// brings it along with the car, another view borrows it): it then takes the
// place it finds itself at as the start of its swing, so the view eases on
// from there instead of jumping back to where its own lag had it.
#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/vehicle/PlayerCar.h"

namespace vehicle {

class ChaseCamera : public engine::Component {
 public:
  enum class ViewMode { Behind, Bonnet, Far };
  using Hook = std::function<void(ChaseCamera&)>;

  struct Settings {
    float headingLag = 4.f;                   // 1/s: how quickly the camera swings round behind the car
    float heightLag = 3.f;                    // 1/s: how quickly it follows the car up and down
    float lookHeight = 1.f;                   // it looks at this point above the car's origin
    float fieldOfViewEase = 6.f;              // 1/s: how quickly the view widens or narrows
    float farScale = 2.2f;                    // the far view: distance and height times this
    glm::vec3 bonnetOffset{0.f, 1.1f, 0.6f};  // the bonnet view, in the car's frame
  };

  float followDistance() const { return followDistance_; }
  void setFollowDistance(float metres) { followDistance_ = metres; }
  float followHeight() const { return followHeight_; }
  void setFollowHeight(float metres) { followHeight_ = metres; }

  // Degrees. The actual value eases towards the target every frame.
  float targetFieldOfView() const { return targetFieldOfView_; }
  void setTargetFieldOfView(float degrees) { targetFieldOfView_ = degrees; }
  float fieldOfView() const { return fieldOfView_; }

  ViewMode viewMode() const { return viewMode_; }
  void setViewMode(ViewMode mode);
  // Behind, bonnet, far, behind, ...
  void changeView();

  // The car it follows, if there is one now.
  engine::SceneObject* car();

  Settings settings;
  Hook zoneRule;         // every frame, before the camera places itself
  Hook fieldOfViewRule;  // every frame it places itself behind the car

 protected:
  void onLateUpdate() override;

 private:
  void placeBehind(const engine::Transform& car, float distance, float height, float dt);

  PlayerCar car_;
  float followDistance_ = 5.5f;
  float followHeight_ = 2.5f;
  float targetFieldOfView_ = 60.f;
  float fieldOfView_ = 60.f;
  ViewMode viewMode_ = ViewMode::Behind;
  // The swing behind the car: its smoothed heading and height, valid once placed.
  bool placed_ = false;
  float heading_ = 0.f;
  float height_ = 0.f;
  // Where the swing last put the camera, to notice a move by someone else.
  glm::vec3 placedAt_{0.f};
};

}  // namespace vehicle
