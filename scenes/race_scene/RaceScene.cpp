#include "scenes/race_scene/RaceScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/minimap/MiniMap.h"
#include "platform/minimap/MiniMapHud.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/ui/DragSurface.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/DrivingButtons.h"
#include "platform/vehicle/OrbitCamera.h"
#include "race/BoostFieldOfViewRule.h"
#include "race/BoostKeys.h"
#include "race/CameraLink.h"
#include "race/CameraZoneRule.h"
#include "race/ControlSchemeRule.h"
#include "race/GPC.h"
#include "race/LabelLayout.h"
#include "race/LivesCalculations.h"
#include "race/MiniMapSetUp.h"
#include "race/NewTiltControl.h"
#include "race/OrbitDragRule.h"
#include "race/OrbitView.h"
#include "race/RaceKeys.h"
#include "scenes/GameAssets.h"
#include "scenes/RewardParts.h"
#include "scenes/race_scene/BoostHookTemplates.h"
#include "scenes/race_scene/RaceCars.h"
#include "scenes/race_scene/RaceGhost.h"
#include "scenes/race_scene/RaceLevels.h"
#include "scenes/race_scene/RaceReadout.h"
#include "scenes/race_scene/RaceRecording.h"
#include "scenes/race_scene/RaceUi.h"
#include "scenes/race_scene/ReplayUi.h"
#include "state/MainMenuControllerState.h"
#include "state/SceneIndex.h"

namespace {

// Metres over the car's origin the chase camera looks at: as high as the
// camera itself is, less a little, so the road ahead fills the view.
constexpr float kLookOverTheCar = 1.9f;

// Returns the drawing camera, which the chase camera moves.
engine::SceneObject& addWorld(engine::Scene& scene, GPC& gpc) {
  engine::SceneObject& lighting = scene.createObject("Lighting");
  lighting.addComponent<render::DirectionalLight>().setDirection(glm::normalize(glm::vec3(-0.4f, -1.f, 0.5f)));
  gpc.Lighting = &lighting;

  engine::SceneObject& camera = scene.createObject(LivesCalculations::kMainCameraName);
  camera.setTag("MainCamera");
  camera.addComponent<render::Camera>().setClipPlanes(0.3f, 1500.f);
  auto& chase = camera.addComponent<vehicle::ChaseCamera>();
  // Looking over the car at the road ahead keeps the car in the lower third of the view.
  chase.settings.lookHeight = kLookOverTheCar;
  chase.zoneRule = race::cameraZoneRule;
  chase.fieldOfViewRule = race::boostFieldOfViewRule;
  camera.addComponent<race::CameraLink>();
  return camera;
}

// Made after the drawing camera, so it places itself once the chase camera has.
void addOrbitCamera(engine::Scene& scene, engine::SceneObject& view, ui::DragSurface& viewDrag) {
  engine::SceneObject& camera = scene.createObject("OrbitCamera");
  auto& orbit = camera.addComponent<vehicle::OrbitCamera>();
  orbit.orbitRule = [drag = engine::Weak<ui::DragSurface>(&viewDrag)](vehicle::OrbitCamera& turned) {
    race::orbitDragRule(turned, drag ? drag->delta() : glm::vec2(0.f));
  };
  camera.addComponent<race::OrbitView>().view.reset(&view);
}

}  // namespace

void buildRaceScene(engine::Scene& scene, const GameAssets& assets) {
  race_scene::addRaceRecording(scene, assets);
  engine::SceneObject& controllerObject = scene.createObject(GPC::kObjectName);
  GPC& gpc = controllerObject.addComponent<GPC>();
  reward_parts::addAdInitializer(scene);
  NewTiltControl& pitch = controllerObject.addComponent<NewTiltControl>();
  race_scene::addOpponentReadout(controllerObject);
  controllerObject.addComponent<RaceKeys>();
  controllerObject.addComponent<BoostKeys>();

  engine::SceneObject& view = addWorld(scene, gpc);

  engine::SceneObject& music = scene.createObject("MusicObj");
  music.addComponent<audio::AudioSource>(audio::AudioSource::Settings{
      .clip = assets.clips.raceMusic(), .voice = {.volume = 0.5f, .loop = true}, .playOnEnable = true});
  music.setActive(false);
  gpc.MusicObj = &music;

  const race_scene::RaceUi ui = race_scene::buildRaceUi(scene, assets, gpc, pitch);
  gpc.AllPanels = ui.panels;
  gpc.Counter = ui.counter;
  gpc.Infinite = ui.infinite;
  gpc.NosButton = ui.nosButton;
  gpc.NosBar = ui.nosBar;
  gpc.StarParent = ui.starParent;
  gpc.Stars = ui.stars;
  gpc.LivesText = ui.livesText;
  gpc.NosCollectedText = ui.nosCollectedText;
  gpc.PositionText = ui.positionText;
  gpc.FailReasonText = ui.failReasonText;

  auto& map = scene.createObject("MiniMap").addComponent<minimap::MiniMap>();
  map.startSetUp = race::setUpMiniMap;
  gpc.MinMapObj = minimap::buildMiniMapHud(*ui.hud, map).canvasObject;

  ui.controls->schemeLoad = race::loadControlScheme;
  ui.controls->schemeChange = race::changeControlScheme;
  addOrbitCamera(scene, view, *ui.viewDrag);
  race_scene::buildReplayUi(scene, *ui.hud, gpc);
  // After both cameras, so the labels over the cars follow this frame's view.
  scene.createObject("WorldLabels").addComponent<race::LabelLayout>().shownWith.reset(ui.hud);

  gpc.AllPlayers = race_scene::withBoostHook(race_scene::playerCarTemplates(assets));

  // A level whose file has a mistake does not start: the player is sent back to the menu.
  const std::optional<levels::LevelSpec> raced = race_scene::addLevels(scene, assets, gpc);
  // The opponents are made by the race controller's creation work, after this, at the raced level's pace.
  gpc.AllEnemies =
      race_scene::withBoostHook(race_scene::opponentTemplates(assets, raced ? raced->opponentPace : 1.f));
  if (raced)
    race_scene::addGhost(scene);
  else
    scene.engine().loadScene(scene_index::Menu);
}
